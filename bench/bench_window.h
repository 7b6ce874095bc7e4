#pragma once

#include "fake_service.h"
#include "frm_Main.h"
#include "maker_info.h"
#include "program_folder.h"

#include <QTest>

// The real main window in a temporary program folder, its requests going to
// a fake service on loopback.
struct BenchWindow
{
    BenchWindow()
    {
        window.httpClient().setConnectTo(wendrake::ServiceHost, 80, "127.0.0.1", service.port());
    }

    // Shown and exposed; false when the window never came up.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    ProgramFolder folder;
    FakeService service;
    wendrake::TfrmMain window;
};
