#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <vector>

// Windows of the benchmarks need no display unless one is asked for.
inline void preferOffscreen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
