// A reader that holds the display's object past the end: in another process,
// COM cuts it off; in the host's own, the module stays loaded for it until it
// lets go, and a load of the plug-in meanwhile starts afresh.
#include "host/host.h"
#include "host/plugin_loader.h"
#include "import_patch.h"
#include "message_boxes.h"
#include "plugin_session.h"
#include "reference_drawing.h"
#include "screen_checks.h"
#include "screen_reader.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <oleacc.h>

#include <string>
#include <utility>

namespace {

FARPROC(WINAPI* realGetProcAddress)(HMODULE, LPCSTR);

// A reader may hold on to the display's object after the host has ended and
// unloaded the plug-in: its questions then fail, and the host lives on.
TEST(Announcements, ReaderHoldingTheObjectPastTheEndIsRefused) {
    const ComApartment apartment;
    ScreenReader reader;
    PluginSession session;
    ASSERT_EQ(session.begin(), 0);
    ASSERT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    reader.askAgain();
    EXPECT_EQ(reader.nextLine(), "again 0x00000000 name Glimra") << "held, while the display lives";

    session.end();
    session.reload(); // the old module unloaded, a new one loaded in its place
    // COM itself refuses it: nothing reaches the module that stood there, nor
    // the one loaded in its place (whose answer would be CO_E_OBJNOTCONNECTED).
    // Wine 8 says RPC_E_DISCONNECTED, or RPC_S_UNKNOWN_IF where this is the
    // process's first object served to a reader.
    reader.askAgain();
    const std::string answer = reader.nextLine();
    EXPECT_TRUE(answer == "again 0x80010108 name (none)" ||
                answer == "again 0x800706B5 name (none)")
        << answer;
}

// What a reader in the host's own process reads of the display's object it
// holds, and the answer it gets.
std::pair<HRESULT, std::string> nameOf(IAccessible* object) {
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = object->get_accName(self, &name);
    char text[160] = {};
    if (name) {
        WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text, nullptr, nullptr);
        SysFreeString(name);
    }
    return {result, text};
}

// The display's object as a reader in the host's process takes it. oleacc is
// looked up, not linked: another group checks that nothing loads it unasked.
IAccessible* objectOf(HWND window) {
    const auto objectFromWindow =
        reinterpret_cast<decltype(&AccessibleObjectFromWindow)>(reinterpret_cast<void (*)()>(
            GetProcAddress(LoadLibraryA("oleacc.dll"), "AccessibleObjectFromWindow")));
    IAccessible* object = nullptr;
    EXPECT_EQ(
        objectFromWindow(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object)),
        S_OK);
    return object;
}

// The start of a new load is guarded as a first start is: a second is refused with its box.
void expectSecondStartRefused(PluginSession& session, const BoxAnswerer& answerer) {
    EXPECT_EQ(session.begin(), 1) << "a second start of the new load";
    ASSERT_EQ(answerer.boxes().size(), 1u);
    expectStartBox(answerer.boxes(), 0, "Glimra", "Dont load me twice!");
}

// A reader in the host's own process (a screen reader's helper, the host's
// own accessibility code) holds the display's object itself, past the end
// and the unloading: its questions then fail and its release does no harm,
// after which the module is really unloaded, and a new load starts afresh.
TEST(Announcements, ReaderInTheHostHoldingTheObjectPastTheUnloadDoesNoHarm) {
    const ComApartment apartment;
    const Backdrop backdrop;
    const BoxAnswerer answerer;
    ScreenReader reader;
    PluginSession session("GLIMRA.timeout 60000\n");
    const std::string pluginPath = session.directory + "GLIMRA.dll";
    ASSERT_EQ(session.begin(), 0);
    ASSERT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra"));
    sendHostText("Volume 40 %");
    ASSERT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Volume 40 %"));
    IAccessible* held = objectOf(session.osdWindow());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(nameOf(held), std::make_pair(S_OK, std::string("Volume 40 %")));

    session.end();
    unloadPlugin(session.plugin);
    EXPECT_EQ(nameOf(held), std::make_pair(CO_E_OBJNOTCONNECTED, std::string()))
        << "asked after the host unloaded the plug-in";
    held->Release();
    EXPECT_TRUE(moduleUnloadedWithin(pluginPath, 5000)) << "kept after the reader let go";

    session.reload();
    ASSERT_EQ(session.begin(), 0);
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "Glimra")) << "the new start";
    EXPECT_EQ(
        firstDifference(showAndCapture(session.osdWindow(), "R&&D"), expectedDisplay("R&&D", 72)),
        "");
    EXPECT_EQ(reader.nextLine(), heardAlert(ROLE_ALERT, "R&D"));
    EXPECT_TRUE(answerer.boxes().empty());
    expectSecondStartRefused(session, answerer);
    session.end();
}

// Windows 2000 has no GetModuleHandleExA: the module keeps itself by its file there.
FARPROC WINAPI getProcAddressOfWindows2000(HMODULE module, LPCSTR name) {
    const bool later =
        reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::string(name) == "GetModuleHandleExA";
    return later ? nullptr : realGetProcAddress(module, name);
}

// The host loads the plug-in again while a reader in its process still holds
// the old display's object, and gets the module that reader keeps: it starts
// as a new load does, with no box and its settings file read afresh (the
// letters red no more) and guarded against a second start as a new load
// is, and the module goes once the reader lets go.
TEST(Announcements, ReloadWhileAReaderHoldsOnStartsAfresh) {
    const ComApartment apartment;
    const Backdrop backdrop;
    const BoxAnswerer answerer;
    PluginSession session("GLIMRA.clrOSD 0000FF\nGLIMRA.timeout 60000\n");
    const std::string pluginPath = session.directory + "GLIMRA.dll";
    realGetProcAddress = reinterpret_cast<decltype(realGetProcAddress)>(
        patchImport(session.plugin.module, "KERNEL32.dll", "GetProcAddress",
                    reinterpret_cast<void*>(&getProcAddressOfWindows2000)));
    ASSERT_NE(realGetProcAddress, nullptr);
    ASSERT_EQ(session.begin(), 0);
    IAccessible* held = objectOf(session.osdWindow());
    ASSERT_NE(held, nullptr);
    session.end();
    writeTextFile(session.directory + "glimrarc", "GLIMRA.timeout 60000\n");

    const HMODULE kept = session.plugin.module;
    session.reload();
    EXPECT_EQ(session.plugin.module, kept) << "the reader's hold keeps the module loaded";
    ASSERT_EQ(session.begin(), 0);
    EXPECT_TRUE(answerer.boxes().empty());
    EXPECT_EQ(
        firstDifference(showAndCapture(session.osdWindow(), "R&&D"), expectedDisplay("R&&D", 72)),
        "");
    EXPECT_EQ(nameOf(held).first, CO_E_OBJNOTCONNECTED) << "until a reader asks the new display";
    expectSecondStartRefused(session, answerer);

    session.end();
    unloadPlugin(session.plugin);
    held->Release();
    EXPECT_TRUE(moduleUnloadedWithin(pluginPath, 5000));
}

} // namespace
