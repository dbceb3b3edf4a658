// The settings file on disk: where it lies, the whole table written and read
// back, files that are not settings files, hand-edited files, and folders that
// cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "IniSettingsStore.h"
#include "PlainWriter.h"
#include "TempHome.h"
#include "settings/SettingsValues.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::contents;
using test::PlainWriter;

SettingsDefaults someWindow() {
    SettingsDefaults d;
    d.window = WindowMetrics{800, 600, ScreenRect{0, 0, 1920, 1080}, {}};
    return d;
}

class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsFile, LiesInTheHomeOrTheUsersConfigFolder) {
    EXPECT_EQ(settingsFilePath(fs::path("/some/home")), fs::path("/some/home/Quorvanta2.ini"));
    {
        EnvVar xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(settingsFilePath(std::nullopt), fs::path("/cfg/Halvetto/Quorvanta2.ini"));
        EXPECT_EQ(settingsFilePath(fs::path("/h")), fs::path("/h/Quorvanta2.ini"));  // --home wins
    }
    EnvVar home("HOME", "/home/someone");
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        EnvVar x("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(settingsFilePath(std::nullopt), fs::path("/home/someone/.config/Halvetto/Quorvanta2.ini"));
    }
}

TEST(SettingsFile, EveryValueOfTheTableComesBackUnchanged) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "config" / "Halvetto" / "Quorvanta2.ini";
    PlainWriter writer;

    // Every value away from its default, with "save all" so that every group is written.
    SettingsValues v(someWindow());
    int n = 0;
    for (const SettingEntry& e : settingsTable()) {
        ++n;
        switch (e.type) {
        case SettingType::Integer:
            v.setInteger(e.id, n % 2 ? -1000 - n : 1000000 + n);
            break;
        case SettingType::Boolean:
            v.setBoolean(e.id, !v.boolean(e.id));
            break;
        case SettingType::Text:
            v.setText(e.id, " text \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82 = ;#[" + std::string(e.name) + "] 0,5 ");
            break;
        case SettingType::Mode:
            break;
        }
    }
    v.setInteger(Setting::AutoSave_auto, 2);
    v.setInteger(Setting::WindowState, 0);
    {
        IniSettingsStore store(file, writer);
        writeSettings(store, v, WindowShow::Normal);
        std::string reason;
        ASSERT_TRUE(store.save(reason)) << reason;  // the config and Halvetto folders are made
    }
    IniSettingsStore again(file);
    EXPECT_EQ(again.loadProblem(), "");
    const SettingsValues back = readSettings(again, someWindow());
    for (const SettingEntry& e : settingsTable())
        EXPECT_EQ(back.storedText(e.id), v.storedText(e.id)) << e.name;
    EXPECT_TRUE(back == v);

    const std::string text = contents(file);
    for (const char* header : {"[general]\n", "[general\\languages]\n", "[MainForm]\n", "[MainForm\\graph]\n"})
        EXPECT_NE(text.find(header), std::string::npos) << header;
    EXPECT_NE(text.find("\nAutoSave_position=0\n"), std::string::npos);
    EXPECT_NE(text.find("\nStep= text \xD1\x82"), std::string::npos);
}

TEST(SettingsFile, AFileThatIsNoSettingsFileReadsAsDefaultsAndIsReplacedWhole) {
    const std::string garbage[] = {
        std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00\x00\xFF\xFE\n[general]\npriority=4\n", 35),
        "[general]\npriority=4\nShowHint=0\nAutoSave_si",
        "[general]\npriority=4\n[MainForm\\gra",
    };
    for (const std::string& bytes : garbage) {
        test::TempHome tmp;
        const fs::path file = tmp.path() / "Quorvanta2.ini";
        tmp.write(file, bytes);
        PlainWriter writer;
        IniSettingsStore store(file, writer);
        EXPECT_NE(store.loadProblem(), "");
        const SettingsValues v = readSettings(store, someWindow());
        EXPECT_TRUE(v == readSettings(MemorySettingsStore{}, someWindow()));
        EXPECT_EQ(v.integer(Setting::priority), 2);

        writeSettings(store, v, WindowShow::Normal);
        std::string reason;
        ASSERT_TRUE(store.save(reason)) << reason;
        const std::string text = contents(file);
        EXPECT_EQ(text.rfind("[general\\languages]\n", 0), 0u) << text;
        EXPECT_EQ(text.find("ELF"), std::string::npos);
        EXPECT_EQ(IniSettingsStore(file).loadProblem(), "");
    }
}

TEST(SettingsFile, WhatIsNoRegularFileReadsAsDefaultsWithoutWaiting) {
    test::TempHome tmp;
    const fs::path dir = tmp.path() / "Quorvanta2.ini";
    fs::create_directory(dir);
    EXPECT_NE(IniSettingsStore(dir).loadProblem(), "");

    // A pipe would block a reader that opened it.
    const fs::path fifo = tmp.path() / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    IniSettingsStore store(fifo);
    EXPECT_NE(store.loadProblem(), "");
    EXPECT_EQ(readSettings(store, {}).integer(Setting::priority), 2);
}

TEST(SettingsFile, HandEditedValuesReadBackAndSurviveTheNextSave) {
    test::TempHome tmp;
    const fs::path file = tmp.path() / "Quorvanta2.ini";
    tmp.write(file,
              "; edited by hand\r\n"
              "[general]\r\n"
              "priority = 4\r\n"
              "AutoSave_auto=1\r\n"
              "AutoSave_components=0\r\n"
              "ShowHint=5\r\n"
              "[MainForm\\graph]\r\n"
              "Step=0,02\r\n"
              "X1String=sin(x)*2\r\n"
              "[mainform]\r\n"
              "ActivePage=3\r\n"
              "MyNote=mine\r\n");
    PlainWriter writer;
    IniSettingsStore store(file, writer);
    EXPECT_EQ(store.loadProblem(), "");
    const SettingsValues all = readEverySetting(store, {});
    EXPECT_EQ(all.integer(Setting::priority), 4);
    EXPECT_TRUE(all.boolean(Setting::ShowHint));
    EXPECT_EQ(all.text(Setting::Step), "0,02");
    EXPECT_EQ(all.text(Setting::X1String), "sin(x)*2");
    EXPECT_EQ(all.integer(Setting::ActivePage), 3);

    // The components flag is off: the run does not write the inputs, which
    // keep what the person wrote; a value the program does not know stays too.
    SettingsValues v = readSettings(store, someWindow());
    v.setText(Setting::X1String, "cos(x)");
    writeSettings(store, v, WindowShow::Normal);
    std::string reason;
    ASSERT_TRUE(store.save(reason)) << reason;
    IniSettingsStore again(file);
    EXPECT_EQ(again.value("MainForm\\graph", "Step"), "0,02");
    EXPECT_EQ(again.value("MainForm\\graph", "X1String"), "sin(x)*2");
    EXPECT_EQ(again.value("MainForm", "MyNote"), "mine");
    EXPECT_EQ(again.value("general", "ShowHint"), "1");
    EXPECT_EQ(again.value("general", "priority"), "4");
}

TEST(SettingsFile, AFolderThatCannotBeWrittenFailsTheSaveWithTheReason) {
    test::TempHome tmp;
    // A file where the folder should be stops even a privileged user.
    tmp.write(tmp.path() / "blocker", "x");
    PlainWriter writer;
    IniSettingsStore store(tmp.path() / "blocker" / "Halvetto" / "Quorvanta2.ini", writer);
    store.setValue("general", "priority", "3");
    std::string reason;
    EXPECT_FALSE(store.save(reason));
    EXPECT_NE(reason.find("blocker"), std::string::npos) << reason;
    EXPECT_EQ(writer.writes, 0);

    PlainWriter full;
    full.fail = true;
    IniSettingsStore onFullDisk(tmp.path() / "Quorvanta2.ini", full);
    reason.clear();
    EXPECT_FALSE(onFullDisk.save(reason));
    EXPECT_EQ(reason, "No space left on device");

    IniSettingsStore readOnly(tmp.path() / "Quorvanta2.ini");
    reason.clear();
    EXPECT_FALSE(readOnly.save(reason));
    EXPECT_NE(reason, "");
    EXPECT_FALSE(fs::exists(tmp.path() / "Quorvanta2.ini"));
}

}  // namespace
}  // namespace qv
