// TMain in this test program's own process, so that the shell's drop message can be given to it as
// Explorer gives it (an HDROP cannot travel to another process): the drop handler, the tree view
// that renders the drawing tree, shortcuts through the shell link object, "取り消し" and "クリア".
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include "../../unit/archive/zip_writer.h"
#include "../../unit/mainwin/lzh_writer.h"
#include "base/files.h"
#include "desk/fake/scripted_message_box.h"
#include "desk/win32/wide.h"
#include "folder_desktop.h"
#include "mainwin/texts.h"
#include "mainwin/win32/main_window.h"
#include "mainwin/win32/main_window_ids.h"
#include "ui/controls.h"
#include "wine_helpers.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;

using winetest::FolderDesktop;

// The shell's drop record for these paths, as Explorer hands it over.
HDROP makeDrop(const std::vector<fs::path>& paths) {
    std::wstring list;
    for (const fs::path& p : paths) list += p.wstring() + L'\0';
    list += L'\0';
    HGLOBAL mem = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* d = static_cast<DROPFILES*>(GlobalLock(mem));
    d->pFiles = sizeof(DROPFILES);
    d->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(d) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(mem);
    return static_cast<HDROP>(mem);
}

void touch(const fs::path& p) { base::writeFileAtomically(p, "0\nSECTION\n0\nEOF\n"); }

// The texts of the tree view's items in display order, each indented by two blanks per level.
std::vector<std::string> treeTexts(HWND tree) {
    std::vector<std::string> out;
    auto walk = [&](auto& self, HTREEITEM item, int level) -> void {
        for (; item; item = TreeView_GetNextSibling(tree, item)) {
            wchar_t buf[MAX_PATH] = {};
            TVITEMW tv{};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = buf;
            tv.cchTextMax = MAX_PATH;
            TreeView_GetItem(tree, &tv);
            out.push_back(std::string(static_cast<std::size_t>(level) * 2, ' ') + desk::fromWide(buf));
            self(self, TreeView_GetChild(tree, item), level + 1);
        }
    };
    walk(walk, TreeView_GetRoot(tree), 0);
    return out;
}

// An icon drawn 16 x 16 on white: its pixels, mask applied.
std::vector<std::uint32_t> iconPixels(HICON icon) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    GdiFlush();
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::vector<std::uint32_t> out(pixels, pixels + 256);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folder = winetest::windowsPath(DV_RUN_ROOT) / "window-Drops";
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder / "plans" / "sub");
        touch(folder / "plans" / "a.dwg");
        touch(folder / "plans" / "b.DXF");
        touch(folder / "plans" / "c.txt");
        touch(folder / "plans" / "sub" / "d.dwg");
        touch(folder / "notes.txt");
        touch(folder / base::pathFromUtf8("配置図 long name.dwg"));

        desk = std::make_unique<FolderDesktop>(folder);
        win32::MainServices s;
        s.ports.desk = desk.get();
        s.ports.messageBoxes = &boxes;
        main = std::make_unique<win32::TMain>(s);
        ASSERT_TRUE(main->window());
        main->Show(SW_SHOWNOACTIVATE);
        tree = GetDlgItem(main->window(), IDC_TreeView1);
    }
    void TearDown() override {
        main.reset();
        // The main window's end asked the program to end; this program goes on.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        CoUninitialize();
    }

    void drop(const std::vector<fs::path>& paths) {
        SendMessageW(main->window(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths)), 0);
    }
    std::string count() { return ui::itemText(main->window(), IDC_dwgNoLabel); }

    fs::path folder;
    desk::ScriptedMessageBoxUi boxes;
    std::unique_ptr<FolderDesktop> desk;
    std::unique_ptr<win32::TMain> main;
    HWND tree = nullptr;
};

// The folder picture of the tree and of the fixed folder's button is the one the shell gives folders.
TEST_F(MainWindowTest, TheFolderPictureIsTheShellsFolderIcon) {
    SHFILEINFOW shell{};
    ASSERT_TRUE(SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &shell, sizeof shell,
                               SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    ASSERT_TRUE(shell.hIcon);
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    ASSERT_TRUE(images);
    HICON first = ImageList_GetIcon(images, 0, ILD_NORMAL);
    ASSERT_TRUE(first);
    auto button = reinterpret_cast<HICON>(
        SendDlgItemMessageW(main->window(), IDC_FolderFixSpeedButton, BM_GETIMAGE, IMAGE_ICON, 0));
    ASSERT_TRUE(button);
    EXPECT_EQ(iconPixels(first), iconPixels(shell.hIcon));
    EXPECT_EQ(iconPixels(button), iconPixels(shell.hIcon));
    DestroyIcon(first);
    DestroyIcon(shell.hIcon);
}

// A radio group set in one go: one button checked and the tab stop on it, the others clear, and the
// buttons still automatic, so that a click moves the check as before.
TEST_F(MainWindowTest, ARadioGroupIsSetInOneGoAndStillMovesItsCheckOnAClick) {
    HWND w = main->window();
    const std::vector<int> scope{IDC_PrintScopeRadio0, IDC_PrintScopeRadio1, IDC_PrintScopeRadio2};
    auto states = [&] {
        std::vector<int> out;
        for (int id : scope) {
            LONG style = GetWindowLongW(GetDlgItem(w, id), GWL_STYLE);
            EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON) << id;
            out.push_back((ui::checked(w, id) ? 1 : 0) + ((style & WS_TABSTOP) ? 10 : 0));
        }
        return out;
    };
    for (int index : {2, 0, 1}) {
        ui::setRadioIndex(w, scope, index);
        std::vector<int> expected(3, 0);
        expected[static_cast<std::size_t>(index)] = 11;
        EXPECT_EQ(states(), expected) << index;
        EXPECT_EQ(ui::radioIndex(w, scope), index);
    }
    SendMessageW(GetDlgItem(w, IDC_PrintScopeRadio2), BM_CLICK, 0, 0);
    EXPECT_EQ(ui::radioIndex(w, scope), 2);
    EXPECT_FALSE(ui::checked(w, IDC_PrintScopeRadio1));
    ui::setRadioIndex(w, scope, -1);
    EXPECT_EQ(ui::radioIndex(w, scope), -1);
}

// Panel2 keeps to the right edge and Panel3 to the bottom, the tree taking what is left; back at the
// first size every control is where it was.
TEST_F(MainWindowTest, AResizedWindowKeepsItsPanelsAtTheEdges) {
    HWND w = main->window();
    auto at = [&](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(w, id), &r);
        MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const int ids[] = {IDC_TreeView1, IDC_QuitBtn, IDC_PrintScopeRadio2, IDC_ModifySaveCheckBox};
    std::vector<RECT> before;
    for (int id : ids) before.push_back(at(id));
    RECT frame{};
    GetWindowRect(w, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;

    SetWindowPos(w, nullptr, 0, 0, width + 100, height + 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT tree = at(IDC_TreeView1), quit = at(IDC_QuitBtn), radio = at(IDC_PrintScopeRadio2);
    EXPECT_EQ(tree.right - tree.left, before[0].right - before[0].left + 100);
    EXPECT_EQ(tree.bottom - tree.top, before[0].bottom - before[0].top + 80);
    EXPECT_EQ(quit.left, before[1].left + 100);
    EXPECT_EQ(quit.top, before[1].top);
    EXPECT_EQ(radio.left, before[2].left);
    EXPECT_EQ(radio.top, before[2].top + 80);

    SetWindowPos(w, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        RECT r = at(ids[i]);
        EXPECT_TRUE(EqualRect(&r, &before[i])) << ids[i];
    }
}

TEST_F(MainWindowTest, ADroppedFolderBecomesAFolderNodeWithItsDrawings) {
    drop({folder / "plans"});
    EXPECT_EQ(treeTexts(tree), (std::vector<std::string>{"plans", "  a.dwg", "  b.DXF"}));
    EXPECT_EQ(count(), "2");
    EXPECT_TRUE(boxes.shown().empty());

    // Each drawing shows the shell's small icon of its file type.
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    HTREEITEM item = TreeView_GetChild(tree, TreeView_GetRoot(tree));
    for (const wchar_t* type : {L"x.dwg", L"x.dxf"}) {
        ASSERT_TRUE(item);
        TVITEMW tv{};
        tv.mask = TVIF_IMAGE;
        tv.hItem = item;
        ASSERT_TRUE(TreeView_GetItem(tree, &tv));
        SHFILEINFOW shell{};
        ASSERT_TRUE(SHGetFileInfoW(type, 0, &shell, sizeof shell,
                                   SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
        HICON shown = ImageList_GetIcon(images, tv.iImage, ILD_NORMAL);
        ASSERT_TRUE(shown);
        EXPECT_EQ(iconPixels(shown), iconPixels(shell.hIcon)) << desk::fromWide(type);
        DestroyIcon(shown);
        DestroyIcon(shell.hIcon);
        item = TreeView_GetNextSibling(tree, item);
    }

    // With "子ﾌｫﾙﾀﾞも選択" the subfolder comes as a folder node below; drops append at the root.
    ui::setChecked(main->window(), IDC_GetChildFolderCheckBox, true);
    drop({folder / "plans"});
    EXPECT_EQ(treeTexts(tree), (std::vector<std::string>{"plans", "  a.dwg", "  b.DXF", "plans", "  a.dwg",
                                                         "  b.DXF", "  sub", "    d.dwg"}));
    EXPECT_EQ(count(), "5");
}

TEST_F(MainWindowTest, ADropEndsWithItsFolderSelectedAndTheFoldersOnTheWayOpen) {
    // The tree is filled with one selection at the end; what the user sees must be what selecting
    // every node on the way showed: the dropped folder selected, each folder opened.
    ui::setChecked(main->window(), IDC_GetChildFolderCheckBox, true);
    drop({folder / "plans"});
    auto text = [&](HTREEITEM item) {
        wchar_t buf[MAX_PATH] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buf;
        tv.cchTextMax = MAX_PATH;
        TreeView_GetItem(tree, &tv);
        return desk::fromWide(buf);
    };
    auto open = [&](HTREEITEM item) {
        return (TreeView_GetItemState(tree, item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    HTREEITEM plans = TreeView_GetRoot(tree);
    ASSERT_TRUE(plans);
    EXPECT_EQ(TreeView_GetSelection(tree), plans);
    EXPECT_TRUE(open(plans));
    HTREEITEM sub = TreeView_GetChild(tree, plans);
    while (sub && text(sub) != "sub") sub = TreeView_GetNextSibling(tree, sub);
    ASSERT_TRUE(sub);
    EXPECT_TRUE(open(sub));

    drop({folder / "plans"});
    HTREEITEM second = TreeView_GetNextSibling(tree, plans);
    ASSERT_TRUE(second);
    EXPECT_EQ(TreeView_GetSelection(tree), second);
    EXPECT_EQ(count(), "6");
}

TEST_F(MainWindowTest, ADropWithoutDrawingsIsRefusedAndTheTreeStaysAsItWas) {
    drop({folder / "plans" / "a.dwg"});
    drop({folder / "notes.txt"});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kNoDrawingDroppedText);
    EXPECT_EQ(boxes.shown()[0].caption, kNostrelCaption);
    EXPECT_EQ(treeTexts(tree), (std::vector<std::string>{"a.dwg"}));
    EXPECT_EQ(count(), "1");
}

TEST_F(MainWindowTest, AShortcutAddsItsTargetUnderTheShortName) {
    fs::path target = folder / base::pathFromUtf8("配置図 long name.dwg");
    fs::path link = folder / "to drawing.lnk";
    {
        IShellLinkW* sl = nullptr;
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                               reinterpret_cast<void**>(&sl))));
        sl->SetPath(target.wstring().c_str());
        IPersistFile* pf = nullptr;
        ASSERT_TRUE(SUCCEEDED(sl->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pf))));
        ASSERT_TRUE(SUCCEEDED(pf->Save(link.wstring().c_str(), TRUE)));
        pf->Release();
        sl->Release();
    }
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(target.wstring().c_str(), shortPath, MAX_PATH), 0u);
    std::string shortName = base::pathToUtf8(fs::path(shortPath).filename());

    drop({link, folder / "plans" / "a.dwg"});
    // The shortcut's target comes after the directly dropped items.
    EXPECT_EQ(treeTexts(tree), (std::vector<std::string>{"a.dwg", shortName}));
    EXPECT_EQ(count(), "2");
}

TEST_F(MainWindowTest, DeletePopRemovesTheSelectedNodeWithItsChildrenAndClearRemovesAll) {
    drop({folder / "plans", folder / "plans" / "a.dwg"});
    ASSERT_EQ(count(), "3");
    // The user selects the folder node and chooses "取り消し".
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    SendMessageW(main->window(), WM_COMMAND, MAKEWPARAM(IDM_DeletePop, 0), 0);
    EXPECT_EQ(treeTexts(tree), (std::vector<std::string>{"a.dwg"}));
    EXPECT_EQ(count(), "1");

    drop({folder / "plans"});
    SendMessageW(main->window(), WM_COMMAND, MAKEWPARAM(IDC_ClearBtn, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(main->window(), IDC_ClearBtn)));
    EXPECT_TRUE(treeTexts(tree).empty());
    EXPECT_EQ(count(), "0");
}


TEST_F(MainWindowTest, ADroppedLzhArchiveWithJapaneseNamesAddsItsDrawings) {
    // 表 and ソ end in 0x5C in Shift-JIS: only a real folder separator may split the names.
    std::ofstream(folder / base::pathFromUtf8("図面一式.lzh"), std::ios::binary)
        << mainwin::test::lzh({{"平面図.dwg", "0\nSECTION\n0\nEOF\n"},
                               {"ソ表\\表紙.dwg", "0\nSECTION\n0\nEOF\n"},
                               {"読んでね.txt", "text"}});
    drop({folder / base::pathFromUtf8("図面一式.lzh")});
    const std::vector<std::string> texts = treeTexts(tree);
    auto shows = [&](const std::string& name) {
        for (const std::string& t : texts)
            if (t.find(name) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shows("平面図.dwg"));
    EXPECT_TRUE(shows("表紙.dwg"));
    EXPECT_FALSE(shows("読んでね.txt"));
    EXPECT_EQ(count(), "2");
}

TEST_F(MainWindowTest, ArchivesFromAMacAddOnlyTheirDrawingsUnderComposedNames) {
    using archive_test::kMacBu;
    using archive_test::kMacPu;
    // "プラン/ブロック図" as a Mac stores it: in a ZIP with its "__MACOSX" tree and ".DS_Store", and in
    // an LZH in UTF-8.
    std::ofstream(folder / "a-mac.zip", std::ios::binary)
        << archive_test::macZip({{kMacPu + "ラン/" + kMacBu + "ロック図.dxf", "0\nSECTION\n0\nEOF\n"}});
    std::ofstream(folder / "b-mac.lzh", std::ios::binary) << mainwin::test::lzh(
        {{kMacPu + "ラン\\" + kMacBu + "ロック図.dwg", "0\nSECTION\n0\nEOF\n", false, true}});
    ui::setChecked(main->window(), IDC_ZipCheckBox, true);
    ui::setChecked(main->window(), IDC_UnLzhAddFolderCheckBox, true);
    ui::setChecked(main->window(), IDC_GetChildFolderCheckBox, true);
    drop({folder / "b-mac.lzh", folder / "a-mac.zip"});
    EXPECT_EQ(treeTexts(tree), (std::vector<std::string>{"a-mac", "  プラン", "    ブロック図.dxf", "b-mac",
                                                         "  プラン", "    ブロック図.dwg"}));
    EXPECT_EQ(count(), "2");
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace mainwin::test
