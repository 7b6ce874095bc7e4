/*
 * Holds the application title in one function-local static string, which the getter and setter
 * share.
 */
#include "application_title.h"

namespace wendrake {

namespace {
QString &title()
{
    static QString value;
    return value;
}
} // namespace

QString ApplicationTitle()
{
    return title();
}

void SetApplicationTitle(const QString &newTitle)
{
    title() = newTitle;
}

} // namespace wendrake
