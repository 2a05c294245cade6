// Each text is heard as well as seen: a screen reader in a process of its own
// hears an alert for it and reads the display's object, while the user keeps
// typing into the host.
#include "host/host.h"
#include "host/plugin_loader.h"
#include "import_patch.h"
#include "other_program.h"
#include "plugin_session.h"
#include "reference_drawing.h"
#include "screen_checks.h"
#include "screen_reader.h"
#include "typing_window.h"

#include <gtest/gtest.h>

#include <imm.h>
#include <ole2.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

std::string windowTitle(HWND window) {
    char title[160] = {};
    GetWindowTextA(window, title, sizeof title);
    return title;
}

// Texts as the host sends them in code page 1252, and as they are heard and
// named: an ampersand that only underlines is not read.
const std::pair<const char*, const char*> HEARD_TEXTS[] = {
    {"Volume 40 %", "Volume 40 %"},
    {"R&&D", "R&D"},
    {"&Mute", "Mute"},
    {"Lautst\xE4rke", "Lautst\xC3\xA4rke"},
};

TEST(Announcements, EveryTextIsHeardAsAnAlertWithWhatTheDisplayShows) {
    ASSERT_EQ(GetACP(), 1252u);
    const ComApartment apartment;
    const TypingWindow user;
    ScreenReader reader;
    PluginSession session("GLIMRA.timeout 60000\n");
    ASSERT_EQ(session.begin(), 0);
    HWND osd = session.osdWindow();
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra")) << "the start-up name";

    for (const auto& [text, heard] : HEARD_TEXTS) {
        sendHostText(text);
        EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, heard)) << text;
    }
    EXPECT_EQ(windowTitle(osd), "Lautst\xE4rke") << "the window's own text";

    sendHostText("");
    EXPECT_EQ(reader.nextLine(1000), "") << "an empty text is announced";
    EXPECT_EQ(windowTitle(osd), "");
    sendHostText("After");
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "After"));

    EXPECT_EQ(user.type('a'), "a");
    user.expectStillHasTheKeyboard("while the reader read");
    // UI Automation is kept only where it can announce: Wine 8 has no
    // notification, Wine 10 has one.
    HMODULE automation = GetModuleHandleA("uiautomationcore.dll");
    if (automation) {
        EXPECT_NE(GetProcAddress(automation, "UiaRaiseNotificationEvent"), nullptr)
            << "UI Automation loaded though it cannot announce";
    }
}

bool threadHasCom() {
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    return CoGetApartmentType(&type, &qualifier) != CO_E_NOTINITIALIZED;
}

// A host that never started COM on its thread: the plug-in does not start it
// either, so readers get the system's default object, named as the window is,
// and nothing else changes. Wine's input methods, as Windows' text services
// do, start COM on a thread once one of its windows takes the keyboard: with
// them off, the host's thread has none, as on older Windows.
TEST(AnnouncementsOnAThreadWithoutCom, HostLosesNothing) {
    ASSERT_TRUE(ImmDisableIME(GetCurrentThreadId()));
    const TypingWindow user;
    const Backdrop backdrop;
    ScreenReader reader;
    PluginSession session;
    ASSERT_EQ(session.begin(), 0);
    ASSERT_FALSE(threadHasCom());
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_CLIENT, "Glimra"));
    EXPECT_EQ(
        firstDifference(showAndCapture(session.osdWindow(), "R&&D"), expectedDisplay("R&&D", 72)),
        "");
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_CLIENT, "R&D"));
    EXPECT_EQ(user.type('a'), "a");
    user.expectStillHasTheKeyboard("while the reader read");
    EXPECT_EQ(GetModuleHandleA("oleacc.dll"), nullptr) << "loaded with nothing to answer";
}

// UI Automation's notification, where the system offers one: Wine has none,
// so the tests stand in for it, and for its question whether any client
// listens. NVDA speaks it beside the alert while the host is in front.
int notificationsRaised;
FARPROC(WINAPI* systemGetProcAddress)(HMODULE, LPCSTR);

HRESULT WINAPI countNotification(void* /*provider*/, int /*kind*/, int /*processing*/,
                                 const OLECHAR* /*text*/, const OLECHAR* /*activity*/) {
    ++notificationsRaised;
    return S_OK;
}

BOOL WINAPI aClientListens() {
    return TRUE;
}

FARPROC WINAPI getProcAddressWithNotifications(HMODULE module, LPCSTR name) {
    const std::pair<const char*, void*> standIns[] = {
        {"UiaRaiseNotificationEvent", reinterpret_cast<void*>(&countNotification)},
        {"UiaClientsAreListening", reinterpret_cast<void*>(&aClientListens)},
    };
    for (const auto& [function, standIn] : standIns) {
        if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::string(name) == function) {
            return reinterpret_cast<FARPROC>(standIn);
        }
    }
    return systemGetProcAddress(module, name);
}

// What a reader in another process receives for one text: one alert, and
// nothing after it, with the host in front and with another program in front.
void expectHeardOnce(ScreenReader& reader, const char* text, const char* heard, const char* when) {
    sendHostText(text);
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, heard)) << when;
    EXPECT_EQ(reader.nextLine(1000), "") << when << ": heard again";
    EXPECT_EQ(notificationsRaised, 0) << when << ": a UI Automation notification too";
}

TEST(Announcements, EachTextHeardOnceWhicheverProgramIsInFront) {
    const ComApartment apartment;
    const TypingWindow user;
    ScreenReader reader;
    PluginSession session("GLIMRA.timeout 60000\n");
    systemGetProcAddress = reinterpret_cast<decltype(systemGetProcAddress)>(
        patchImport(session.plugin.module, "KERNEL32.dll", "GetProcAddress",
                    reinterpret_cast<void*>(&getProcAddressWithNotifications)));
    ASSERT_NE(systemGetProcAddress, nullptr);
    notificationsRaised = 0;
    ASSERT_EQ(session.begin(), 0);
    ASSERT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    expectHeardOnce(reader, "R&&D 40 %", "R&D 40 %", "the host in front");
    user.expectStillHasTheKeyboard("while the reader read");

    const OtherProgram film("full-screen", RGB(0, 200, 0));
    ASSERT_EQ(GetForegroundWindow(), film.window());
    expectHeardOnce(reader, "Over the film", "Over the film", "another program in front");
}

// A reader built for the other architecture (an x86 one beside an x64 host,
// and the other way round), which the system's marshalling connects alike.
TEST(AnnouncementsToTheOtherArchitecture, EveryTextIsHeard) {
    const char* otherBin = std::getenv("GLIMRA_OTHER_ARCHITECTURE_BIN");
    ASSERT_NE(otherBin, nullptr) << "its CTest entry names the other build's programs";
    const ComApartment apartment;
    ScreenReader reader(std::string(otherBin) + "\\");
    PluginSession session;
    ASSERT_EQ(session.begin(), 0);
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    sendHostText("R&&D");
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "R&D"));
}

} // namespace
