#pragma once
// A main window with its wait window, a scripted host and the English texts.

#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "forms/MainForm.h"
#include "forms/WaitForm.h"

namespace qv::test {

struct NumberPages : ::testing::Test {
    ScriptedHost host;
    AppState app;
    TMainForm form{host, app};
    TWaitForm wait{form, app};

    NumberPages() {
        app.HomeFolder = QUORVANTA_SOURCE_DATA;
        app.Lang.LanguagePath = "Data\\english.lng";
        form.FormCreate();
        form.WaitForm = &wait;
        wait.FormCreate();
        form.Enabled = true;
    }
    std::string text(const char* key) const { return app.Lang.Text(key); }
};

}  // namespace qv::test
