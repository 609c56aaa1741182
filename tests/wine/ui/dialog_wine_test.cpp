// The dialog base (ui::Dialog) on screen under Wine, one test for each of its rules: the window made
// from its template at the designed scale, centred when the template says so; modal showing over an
// owner that it disables, and the result of its end; modeless showing, made once and destroyed by
// its end; no handler after the end; the bounds; the guarded procedure; the dialog manager's default
// and cancel buttons.  The dialogs are this program's own, worked through messages on its thread.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/error.h"
#include "base/window_position.h"
#include "desk/fake/scripted_message_box.h"
#include "desk/win32/dispatch.h"
#include "dialog_wine_test_ids.h"
#include "ui/dialog.h"
#include "wine_helpers.h"

#include <functional>
#include <vector>

namespace ui::test {
namespace {

// A dialog whose handlers the test gives; it records the button commands that reach it (not the
// notifications of its edit box).
class TestDialog : public Dialog {
public:
    explicit TestDialog(int templateId = IDD_BaseDialog, bool scaleClient = true, bool resizable = true)
        : Dialog(templateId) {
        scaleClient_ = scaleClient;
        resizable_ = resizable;
    }

    std::function<bool(TestDialog&)> init;
    std::function<void(TestDialog&, int)> command;
    std::vector<int> commands;
    int destroyed = 0;

protected:
    bool onInit() override { return init ? init(*this) : true; }
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
        commands.push_back(LOWORD(wParam));
        if (command) command(*this, LOWORD(wParam));
        return TRUE;
    }
    void onDestroy() override { ++destroyed; }
};

// A shown top-level window of this thread, to own the dialogs.
struct OwnerWindow {
    HWND window = CreateWindowExW(0, L"STATIC", L"持ち主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300,
                                  200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~OwnerWindow() { DestroyWindow(window); }
};

void press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A control's rectangle in its dialog's client area.
RECT childRect(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(DialogBase, TheTemplateMakesTheWindowWithItsControlsAtTheDesignedScale) {
    TestDialog d;
    HWND w = d.create(nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(winetest::windowText(w), "ダイアログの基底");
    // As designed, whatever font stands in for "ＭＳ Ｐゴシック": 4 dialog units across are 6
    // pixels, 8 down are 12 (within a pixel of rounding).
    const RECT edit = childRect(w, IDC_BaseEdit);  // 40, 16, 80 x 12
    EXPECT_NEAR(edit.left, 60, 1);
    EXPECT_NEAR(edit.top, 24, 1);
    EXPECT_NEAR(edit.right - edit.left, 120, 1);
    EXPECT_NEAR(edit.bottom - edit.top, 18, 1);
    const RECT ok = childRect(w, IDC_BaseDefaultBtn);  // 20, 76, 50 x 14
    EXPECT_NEAR(ok.left, 30, 1);
    EXPECT_NEAR(ok.top, 114, 1);
    RECT client{};
    GetClientRect(w, &client);
    EXPECT_NEAR(client.right, 300, 1);
    EXPECT_NEAR(client.bottom, 150, 1);
    d.end();

    // Without scaling the client area, the template's own size stays (the controls still move).
    TestDialog unscaled(IDD_BaseDialog, false);
    HWND u = unscaled.create(nullptr);
    ASSERT_TRUE(u);
    RECT designed{0, 0, 200, 100};
    MapDialogRect(u, &designed);
    GetClientRect(u, &client);
    EXPECT_EQ(client.right, designed.right);
    EXPECT_EQ(client.bottom, designed.bottom);
    EXPECT_NEAR(childRect(u, IDC_BaseEdit).left, 60, 1);
}

TEST(DialogBase, ACentredTemplateOpensCentredOnTheWorkAreaAtItsDesignedSize) {
    TestDialog d(IDD_CentredDialog);
    HWND w = d.create(nullptr);
    ASSERT_TRUE(w);
    RECT area{}, r{}, client{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(w, &r);
    GetClientRect(w, &client);
    EXPECT_NEAR(client.right, 300, 1);
    EXPECT_NEAR(client.bottom, 150, 1);
    EXPECT_NEAR((r.left + r.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (area.top + area.bottom) / 2, 1);
}

TEST(DialogBase, AModalShowingDisablesItsOwnerUntilItsEndAndGivesTheEndsResult) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.window);
    TestDialog d;
    bool owned = false, ownerDisabled = false;
    d.init = [](TestDialog& self) {
        press(self.window(), IDC_BaseDefaultBtn);
        return true;
    };
    d.command = [&](TestDialog& self, int id) {
        if (id != IDC_BaseDefaultBtn) return;
        owned = GetWindow(self.window(), GW_OWNER) == owner.window;
        ownerDisabled = !IsWindowEnabled(owner.window);
        self.end(42);
        // Ended: the window is still there until the dialog manager lets it go, but no handler runs.
        SendMessageW(self.window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    EXPECT_EQ(d.showModal(owner.window), 42);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner.window)) << "the owner is given back";
    EXPECT_EQ(d.owner(), owner.window);
    EXPECT_EQ(d.window(), nullptr);
    EXPECT_EQ(d.destroyed, 1);
    EXPECT_EQ(d.commands, std::vector<int>{IDC_BaseDefaultBtn}) << "nothing after the end";
}

TEST(DialogBase, AModalShowingWithoutAnOwnerHasNoneAndLeavesTheActiveWindowAlone) {
    OwnerWindow active;
    SetForegroundWindow(active.window);
    SetActiveWindow(active.window);
    ASSERT_EQ(GetActiveWindow(), active.window);
    TestDialog d;
    HWND ownerWhileShown = active.window;
    bool activeEnabled = false;
    d.init = [&](TestDialog& self) {
        ownerWhileShown = GetWindow(self.window(), GW_OWNER);
        activeEnabled = IsWindowEnabled(active.window);
        press(self.window(), IDCANCEL);
        return true;
    };
    d.command = [](TestDialog& self, int id) { self.end(id); };
    EXPECT_EQ(d.showModal(nullptr), IDCANCEL);
    EXPECT_EQ(d.owner(), nullptr);
    EXPECT_EQ(ownerWhileShown, nullptr) << "the caller names the owner; none is guessed";
    EXPECT_TRUE(activeEnabled);
}

TEST(DialogBase, AModelessWindowIsMadeOnceHiddenAndItsEndDestroysIt) {
    OwnerWindow owner;
    TestDialog d;
    HWND w = d.create(owner.window);
    ASSERT_TRUE(w);
    EXPECT_EQ(d.create(owner.window), w) << "while it exists a second call gives the same window";
    EXPECT_FALSE(IsWindowVisible(w)) << "its template does not show it";
    EXPECT_EQ(GetWindow(w, GW_OWNER), owner.window);
    EXPECT_TRUE(IsWindowEnabled(owner.window)) << "a modeless window leaves its owner enabled";
    d.end();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(d.window(), nullptr);
    EXPECT_EQ(d.destroyed, 1);

    HWND again = d.create(owner.window);
    EXPECT_TRUE(IsWindow(again)) << "after its end a new window";
    {
        TestDialog gone;
        w = gone.create(nullptr);
        ASSERT_TRUE(w);
    }
    EXPECT_FALSE(IsWindow(w)) << "the object's end destroys its modeless window";
}

TEST(DialogBase, BoundsAreTheWholeWindowAndAFixedDialogKeepsItsSizeWhenPlaced) {
    TestDialog sizeable;
    HWND w = sizeable.create(nullptr);
    ASSERT_TRUE(w);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(sizeable.bounds(), (base::WindowBounds{r.top, r.left, r.right - r.left, r.bottom - r.top}));
    sizeable.setBounds({120, 80, 400, 260});
    EXPECT_EQ(sizeable.bounds(), (base::WindowBounds{120, 80, 400, 260}));

    TestDialog fixed(IDD_BaseDialog, true, false);
    ASSERT_TRUE(fixed.create(nullptr));
    const base::WindowBounds designed = fixed.bounds();
    fixed.setBounds({130, 90, 400, 260});
    EXPECT_EQ(fixed.bounds(), (base::WindowBounds{130, 90, designed.width, designed.height}));
}

TEST(DialogBase, AnErrorInAHandlerIsShownOwnedByTheWindowAndTheWindowGoesOn) {
    desk::ScriptedMessageBoxUi boxes;
    desk::setErrorMessageBoxUi(&boxes);
    struct Restore {
        ~Restore() { desk::setErrorMessageBoxUi(nullptr); }
    } restore;
    TestDialog d;
    d.init = [](TestDialog&) -> bool { throw base::Error("初期化できません"); };
    d.command = [](TestDialog&, int id) {
        if (id == IDC_BaseDefaultBtn) throw base::Error("押せません");
    };
    HWND w = d.create(nullptr);
    ASSERT_TRUE(w) << "an error in onInit leaves the window";
    SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_BaseDefaultBtn, BN_CLICKED), 0);
    SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);

    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const desk::ShownBox& box : boxes.shown()) {
        EXPECT_EQ(box.owner, reinterpret_cast<desk::Hwnd>(w));
        EXPECT_EQ(box.caption, desk::applicationTitle());
    }
    EXPECT_EQ(boxes.shown()[0].text, "初期化できません");
    EXPECT_EQ(boxes.shown()[1].text, "押せません");
    EXPECT_EQ(d.commands, (std::vector<int>{IDC_BaseDefaultBtn, IDCANCEL})) << "the next message is handled";
    EXPECT_TRUE(IsWindow(w));
}

TEST(DialogBase, EnterPressesTheDefaultButtonAndEscCancels) {
    TestDialog d;
    d.init = [](TestDialog& self) {
        HWND edit = GetDlgItem(self.window(), IDC_BaseEdit);
        SetFocus(edit);
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        return false;
    };
    d.command = [](TestDialog& self, int id) {
        if (id == IDCANCEL) self.end(IDCANCEL);
    };
    EXPECT_EQ(d.showModal(nullptr), IDCANCEL);
    EXPECT_EQ(d.commands, (std::vector<int>{IDC_BaseDefaultBtn, IDCANCEL}));
}

}  // namespace
}  // namespace ui::test
