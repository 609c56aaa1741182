#include "mainwin/win32/main_window.h"

#include "base/utf8.h"
#include "companions/win32/copy_data.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "mainwin/texts.h"
#include "mainwin/win32/main_window_ids.h"
#include "ui/controls.h"

#include <shellapi.h>

#include <algorithm>

namespace mainwin::win32 {

namespace {

// Posted to the window once it is on screen: the command line's paths as one drop.
constexpr UINT kCommandLineDrop = WM_APP + 1;

const std::vector<int> kPrintMode{IDC_PrintModeRadio0, IDC_PrintModeRadio1};
const std::vector<int> kPrintScope{IDC_PrintScopeRadio0, IDC_PrintScopeRadio1, IDC_PrintScopeRadio2};
const std::vector<int> kScaleCalc{IDC_ScaleCalcRadio0, IDC_ScaleCalcRadio1};
const std::vector<int> kFileSort{IDC_FileSortRadio0, IDC_FileSortRadio1, IDC_FileSortRadio2};
const std::vector<int> kFontControl{IDC_FontControlRadio0, IDC_FontControlRadio1, IDC_FontControlRadio2};
constexpr int kPlotButtonIds[kPlotButtons] = {IDC_Ploter1Btn, IDC_Ploter2Btn, IDC_Ploter3Btn, IDC_Ploter4Btn};

bool inPanel2(int id) { return id >= IDC_Panel2First && id <= IDC_Panel2Last; }
bool inPanel3(int id) { return id >= IDC_Panel3First && id <= IDC_Panel3Last; }

// The tree view's indent, in pixels.
constexpr int kTreeIndent = 19;

}  // namespace

TMain::TMain(const MainServices& services) : Dialog(IDD_TMain), services_(services) {
    MainPorts ports = services.ports;
    ports.view = this;
    ports.treeView = this;
    ports.shell = &shell_;
    logic_ = std::make_unique<MainLogic>(ports);

    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                             ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    create(nullptr);
}

TMain::~TMain() {
    end();
    if (popup_) DestroyMenu(popup_);
    if (images_) ImageList_Destroy(images_);
    if (folderIcon_) DestroyIcon(folderIcon_);
}

// --- life of the window ------------------------------------------------------------------------------

bool TMain::onInit() {
    guarded([&] { FormCreate(); });
    return false;  // no focus on the first control
}

void TMain::FormCreate() {
    HWND window = window_;
    tree_ = item(IDC_TreeView1);

    // The template's layout, before anything moves.
    RECT client{};
    GetClientRect(window, &client);
    designedClient_ = {client.right, client.bottom};
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        designed_[GetDlgCtrlID(c)] = r;
        controls_[GetDlgCtrlID(c)] = c;
    }
    treeDesignedWidth_ = designed_[IDC_TreeView1].right;
    treeDesignedHeight_ = designed_[IDC_TreeView1].bottom;

    programIcon_ = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_Dravex));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon_));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon_));

    // ImageList1: 16 x 16, the folder picture first.
    images_ = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 16);
    folderIcon_ = folderIcon();
    if (folderIcon_) ImageList_AddIcon(images_, folderIcon_);
    TreeView_SetImageList(tree_, images_, TVSIL_NORMAL);
    TreeView_SetIndent(tree_, kTreeIndent);
    shell_.setImages(images_);
    SendDlgItemMessageW(window, IDC_FolderFixSpeedButton, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(folderIcon_));
    popup_ = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_PopupMenu1));

    SendDlgItemMessageW(window, IDC_LayoutAdjustEdit, EM_LIMITTEXT, 64, 0);
    SendDlgItemMessageW(window, IDC_DimMagEdit, EM_LIMITTEXT, 64, 0);

    // The shell's drops reach this window.  The style is all DragAcceptFiles sets; set here, the
    // shell is loaded only when a drop comes.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
    logic_->FormCreate(desk::fromHwnd(window));
}

void TMain::Show(int showCommand) {
    desk::guarded(window_, [&] { FormShow(); });
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

void TMain::FormShow() {
    // Placing the window and showing or hiding the options panel would each lay the controls out.
    holdLayout_ = true;
    struct LayoutAfter {
        TMain& main;
        ~LayoutAfter() {
            main.holdLayout_ = false;
            main.layout();
        }
    } layoutAfter{*this};
    logic_->FormShow();
}

void TMain::CommandLineDrop(std::vector<std::string> paths) {
    if (paths.empty()) return;
    commandLine_ = std::move(paths);
    PostMessageW(window_, kCommandLineDrop, 0, 0);
}

void TMain::FormCloseQueryAndClose() {
    if (!logic_->FormCloseQuery()) return;
    logic_->FormClose();
    end();
}

// --- the drawing tree ----------------------------------------------------------------------------------

void TMain::DropFiles(HDROP drop) {
    std::vector<std::string> paths;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The whole path: a path cut short would name another file or none.
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        UINT got = DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(got);
        paths.push_back(desk::fromWide(path));
    }
    DragFinish(drop);
    logic_->DropFiles(paths);
}

void TMain::fillStarts() {
    shell_.prefetchDrawingIcons();
    beginFill();
}

void TMain::fillEnds() { endFill(); }

void TMain::beginFill() {
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    filling_ = true;
}

void TMain::endFill() {
    filling_ = false;
    for (HTREEITEM h : toExpand_) TreeView_Expand(tree_, h, TVE_EXPAND);
    toExpand_.clear();
    if (pendingSelection_) {
        NodeId id = *pendingSelection_;
        pendingSelection_.reset();
        selectionChanged(id);
    }
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, TRUE);
}

void TMain::nodeAdded(const TreeNode& node) {
    TVINSERTSTRUCTW ins{};
    auto parent = items_.find(node.parent);
    ins.hParent = node.parent != kNoNode && parent != items_.end() ? parent->second : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    std::wstring text = desk::toWide(node.text);
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    ins.item.pszText = text.data();
    ins.item.iImage = node.picture;
    ins.item.iSelectedImage = node.picture;
    ins.item.lParam = static_cast<LPARAM>(node.id);
    if (HTREEITEM h = TreeView_InsertItem(tree_, &ins)) items_[node.id] = h;
}

void TMain::nodeRemoved(NodeId id) {
    toExpand_.clear();  // may hold the removed item
    auto it = items_.find(id);
    if (it != items_.end()) TreeView_DeleteItem(tree_, it->second);  // TreeView1Deletion forgets them
}

void TMain::treeCleared() {
    toExpand_.clear();
    TreeView_DeleteAllItems(tree_);
    items_.clear();
}

void TMain::nodeTextChanged(const TreeNode& node) {
    auto it = items_.find(node.id);
    if (it == items_.end()) return;
    std::wstring text = desk::toWide(node.text);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = it->second;
    item.pszText = text.data();
    TreeView_SetItem(tree_, &item);
}

void TMain::selectionChanged(NodeId id) {
    auto it = items_.find(id);
    if (filling_) {
        // Made at the end of the fill, with the folders this selection would open on the way.
        pendingSelection_ = id;
        if (it != items_.end())
            for (HTREEITEM h = TreeView_GetParent(tree_, it->second); h && toExpand_.insert(h).second;
                 h = TreeView_GetParent(tree_, h)) {
            }
        return;
    }
    selecting_ = true;
    TreeView_SelectItem(tree_, it == items_.end() ? nullptr : it->second);
    selecting_ = false;
}

void TMain::TreeView1Deletion(NodeId id) { items_.erase(id); }

void TMain::TreeView1Change(NodeId id) {
    if (!selecting_) logic_->TreeViewSelect(id);
}

// --- MainView --------------------------------------------------------------------------------------

store::MainControls TMain::readControls() {
    store::MainControls c;
    c.printMode = store::choiceFromNumber<store::PrintMode>(ui::radioIndex(window_, kPrintMode));
    c.printArea = store::choiceFromNumber<store::PrintArea>(ui::radioIndex(window_, kPrintScope));
    c.scaleCalc = store::choiceFromNumber<store::ScaleCalc>(ui::radioIndex(window_, kScaleCalc));
    c.layoutSizeIndex = ui::comboIndex(item(IDC_LayoutSizeComboBox));
    c.layoutAdjust = ui::itemText(window_, IDC_LayoutAdjustEdit);
    c.dimMag = ui::itemText(window_, IDC_DimMagEdit);
    c.modelScalePrint = ui::checked(window_, IDC_ModelScalePrintCheckBox);
    c.layoutScalePrint = ui::checked(window_, IDC_LayoutScalePrintCheckBox);
    c.fileSort = store::choiceFromNumber<store::FileSort>(ui::radioIndex(window_, kFileSort));
    c.modifySave = ui::checked(window_, IDC_ModifySaveCheckBox);
    c.getChildFolder = ui::checked(window_, IDC_GetChildFolderCheckBox);
    c.dwgChoose = ui::checked(window_, IDC_DwgCheckBox);
    c.dxfChoose = ui::checked(window_, IDC_DxfCheckBox);
    c.lzh = ui::checked(window_, IDC_LzhCheckBox);
    c.zip = ui::checked(window_, IDC_ZipCheckBox);
    c.unLzhFolder = ui::checked(window_, IDC_UnLzhFolderCheckBox);
    c.unLzhFolderFix = ui::checked(window_, IDC_UnLzhFolderFixCheckBox);
    c.unLzhAddFolder = ui::checked(window_, IDC_UnLzhAddFolderCheckBox);
    c.fontControl = store::choiceFromNumber<acad::FontControl>(ui::radioIndex(window_, kFontControl));
    c.replaceFont = ui::itemText(window_, IDC_FontEdit);
    return c;
}

void TMain::showControls(const store::MainControls& c) {
    ui::setRadioIndex(window_, kPrintMode, store::numberOf(c.printMode));
    ui::setRadioIndex(window_, kPrintScope, store::numberOf(c.printArea));
    ui::setRadioIndex(window_, kScaleCalc, store::numberOf(c.scaleCalc));
    ui::setComboIndex(item(IDC_LayoutSizeComboBox), c.layoutSizeIndex);
    ui::setItemText(window_, IDC_LayoutAdjustEdit, c.layoutAdjust);
    ui::setItemText(window_, IDC_DimMagEdit, c.dimMag);
    ui::setChecked(window_, IDC_ModelScalePrintCheckBox, c.modelScalePrint);
    ui::setChecked(window_, IDC_LayoutScalePrintCheckBox, c.layoutScalePrint);
    ui::setRadioIndex(window_, kFileSort, store::numberOf(c.fileSort));
    ui::setChecked(window_, IDC_ModifySaveCheckBox, c.modifySave);
    ui::setChecked(window_, IDC_GetChildFolderCheckBox, c.getChildFolder);
    ui::setChecked(window_, IDC_DwgCheckBox, c.dwgChoose);
    ui::setChecked(window_, IDC_DxfCheckBox, c.dxfChoose);
    ui::setChecked(window_, IDC_LzhCheckBox, c.lzh);
    ui::setChecked(window_, IDC_ZipCheckBox, c.zip);
    ui::setChecked(window_, IDC_UnLzhFolderCheckBox, c.unLzhFolder);
    ui::setChecked(window_, IDC_UnLzhFolderFixCheckBox, c.unLzhFolderFix);
    ui::setChecked(window_, IDC_UnLzhAddFolderCheckBox, c.unLzhAddFolder);
    ui::setRadioIndex(window_, kFontControl, store::numberOf(c.fontControl));
    ui::setItemText(window_, IDC_FontEdit, c.replaceFont);
}

base::WindowBounds TMain::bounds() {
    // Minimised or maximised: the place the window comes back to.
    if (IsIconic(window_) || IsZoomed(window_)) {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        if (GetWindowPlacement(window_, &p)) {
            const RECT& r = p.rcNormalPosition;
            return {r.top, r.left, r.right - r.left, r.bottom - r.top};
        }
    }
    return ui::windowBounds<base::WindowBounds>(window_);
}

void TMain::setBounds(const base::WindowBounds& b) {
    ui::placeWindow(window_, b);
    layout();
}

void TMain::setOptionsPanel(bool visible, const std::string& buttonCaption) {
    optionsVisible_ = visible;
    for (const auto& [id, control] : controls_)
        if (inPanel3(id)) ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    ui::setItemText(window_, IDC_ModeOpenBitBtn, buttonCaption);
    layout();
}

void TMain::setGroupEnabled(ControlGroup group, bool enabled) {
    std::vector<int> ids;
    switch (group) {
        case ControlGroup::ModelScale:
            ids = {IDC_ScaleCalcRadioGroup, IDC_ScaleCalcRadio0, IDC_ScaleCalcRadio1, IDC_DimMagEdit};
            break;
        case ControlGroup::LayoutScale:
            ids = {IDC_LayoutBaseLabel, IDC_LayoutSizeComboBox, IDC_LayoutAdjustLabel, IDC_LayoutAdjustEdit};
            break;
        case ControlGroup::FixedFolder: ids = {IDC_UnLzhFolderFixCheckBox, IDC_FolderFixSpeedButton}; break;
    }
    for (int id : ids) ui::enable(window_, id, enabled);
}

void TMain::setCommandEnabled(MainCommand command, bool enabled) {
    switch (command) {
        case MainCommand::Plot1: ui::enable(window_, IDC_Ploter1Btn, enabled); break;
        case MainCommand::Plot2: ui::enable(window_, IDC_Ploter2Btn, enabled); break;
        case MainCommand::Plot3: ui::enable(window_, IDC_Ploter3Btn, enabled); break;
        case MainCommand::Plot4: ui::enable(window_, IDC_Ploter4Btn, enabled); break;
        case MainCommand::ScaleCheck: ui::enable(window_, IDC_ScaleCheckBitBtn, enabled); break;
        case MainCommand::ButtonSetCombo: ui::enable(window_, IDC_BtnSetComboBox, enabled); break;
        case MainCommand::Settings:
            EnableMenuItem(GetMenu(window_), IDM_ESetting, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
            DrawMenuBar(window_);
            break;
    }
}

void TMain::setPlotButton(int index, const std::string& caption, bool visible) {
    if (index < 0 || index >= kPlotButtons) return;
    ui::setItemText(window_, kPlotButtonIds[index], caption);
    ui::show(window_, kPlotButtonIds[index], visible);
}

void TMain::setButtonSets(const std::vector<std::string>& names, int selected) {
    // The entries stand in the logic's order (the combo does not sort); each keeps its index in the
    // logic's list as its data, and a choice is mapped back by that data alone.
    ui::setIndexedComboItems(item(IDC_BtnSetComboBox), names, selected);
}

void TMain::setLayoutPapers(const std::vector<std::string>& names, int selected) {
    ui::setComboItems(item(IDC_LayoutSizeComboBox), names, selected);
}

void TMain::setDrawingCount(int count) { ui::setItemText(window_, IDC_dwgNoLabel, std::to_string(count)); }

void TMain::setFolderFixHint(const std::string& folder) {
    ui::setToolTip(item(IDC_FolderFixSpeedButton), folder);
}

// --- commands --------------------------------------------------------------------------------------

void TMain::BtnSetComboBoxChange() {
    int index = ui::indexedComboChoice(item(IDC_BtnSetComboBox));
    if (index >= 0) logic_->BtnSetComboBoxChange(index);
}

void TMain::ESettingClick() {
    if (logic_->runInProgress() || !services_.showSettings) return;
    services_.showSettings();
    logic_->SettingsWindowClosed();
}

void TMain::About1Click() {
    if (services_.showAbout) services_.showAbout();
}

void TMain::Exit1Click() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void TMain::QuitBtnClick() { SendMessageW(window_, WM_CLOSE, 0, 0); }

LRESULT TMain::CopyData(LPARAM record) {
    return companions::win32::onCompanionCopyData(logic_->companionReplies(), record);
}

// --- layout ------------------------------------------------------------------------------------------

void TMain::layout() {
    if (!window_ || IsIconic(window_) || designed_.empty()) return;  // not before FormCreate has measured
    if (holdLayout_) return;
    RECT client{};
    GetClientRect(window_, &client);
    int dx = client.right - designedClient_.cx;
    int dy = client.bottom - designedClient_.cy;
    int treeHeight = optionsVisible_ ? treeDesignedHeight_ + dy : client.bottom;

    HDWP batch = BeginDeferWindowPos(static_cast<int>(designed_.size()));
    // Only the controls that move: the window is laid out at every size message, also at those of its
    // first showing that leave the size as it was, and each move costs a round of messages (under
    // Wine, also of calls to its server).
    auto place = [&](int id, int x, int y, int w, int h) {
        auto c = controls_.find(id);
        if (c == controls_.end() || !batch) return;
        RECT now{};
        GetWindowRect(c->second, &now);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&now), 2);
        if (now.left == x && now.top == y && now.right - now.left == w && now.bottom - now.top == h) return;
        batch = DeferWindowPos(batch, c->second, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(IDC_TreeView1, 0, 0, std::max(treeDesignedWidth_ + dx, 0), std::max(treeHeight, 0));
    for (const auto& [id, r] : designed_) {
        int w = r.right - r.left, h = r.bottom - r.top;
        if (inPanel2(id)) place(id, r.left + dx, r.top, w, h);
        if (id == IDC_Panel3Line) place(id, 0, r.top + dy, client.right, h);
        else if (inPanel3(id)) place(id, r.left, r.top + dy, w, h);
    }
    if (batch) EndDeferWindowPos(batch);
}

// --- messages ----------------------------------------------------------------------------------------

INT_PTR TMain::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: return command(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_NOTIFY: return notify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) != tree_) return FALSE;
            contextMenu(lParam);
            return TRUE;
        case WM_DROPFILES:
            desk::guarded(window_, [&] { DropFiles(reinterpret_cast<HDROP>(wParam)); });
            return TRUE;
        case kCommandLineDrop: {
            std::vector<std::string> paths = std::move(commandLine_);
            commandLine_.clear();
            desk::guarded(window_, [&] { logic_->CommandLineDrop(paths); });
            return TRUE;
        }
        case WM_COPYDATA:
            // KvSaveOK4's reply, answered at once: nothing modal may come before (the handler
            // throws nothing, so no error box of the dispatcher either).
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, CopyData(lParam));
            return TRUE;
        case WM_SIZE: layout(); return TRUE;
        case WM_CLOSE: FormCloseQueryAndClose(); return TRUE;
        default: return FALSE;
    }
}

// Closing the main window ends the program.
void TMain::onDestroy() { PostQuitMessage(0); }

bool TMain::command(int id, int code) {
    auto run = [&](auto handler) { desk::guarded(window_, handler); };
    switch (id) {
        case IDC_Ploter1Btn:
            if (code == BN_CLICKED) run([&] { Ploter1BtnClick(); });
            return true;
        case IDC_Ploter2Btn:
            if (code == BN_CLICKED) run([&] { Ploter2BtnClick(); });
            return true;
        case IDC_Ploter3Btn:
            if (code == BN_CLICKED) run([&] { Ploter3BtnClick(); });
            return true;
        case IDC_Ploter4Btn:
            if (code == BN_CLICKED) run([&] { Ploter4BtnClick(); });
            return true;
        case IDC_ClearBtn:
            if (code == BN_CLICKED) run([&] { ClearBtnClick(); });
            return true;
        case IDC_ScaleCheckBitBtn:
            if (code == BN_CLICKED) run([&] { ScaleCheckBitBtnClick(); });
            return true;
        case IDC_ModeOpenBitBtn:
            if (code == BN_CLICKED) run([&] { ModeOpenBitBtnClick(); });
            return true;
        case IDC_QuitBtn:
            if (code == BN_CLICKED) run([&] { QuitBtnClick(); });
            return true;
        case IDC_ModelScalePrintCheckBox:
            if (code == BN_CLICKED) run([&] { ModelScalePrintCheckBoxClick(); });
            return true;
        case IDC_LayoutScalePrintCheckBox:
            if (code == BN_CLICKED) run([&] { LayoutScalePrintCheckBoxClick(); });
            return true;
        case IDC_UnLzhFolderCheckBox:
            if (code == BN_CLICKED) run([&] { UnLzhFolderCheckBoxClick(); });
            return true;
        case IDC_FolderFixSpeedButton:
            if (code == BN_CLICKED) run([&] { FolderFixSpeedButtonClick(); });
            return true;
        case IDC_BtnSetComboBox:
            if (code == CBN_SELCHANGE) run([&] { BtnSetComboBoxChange(); });
            return true;
        case IDM_Exit1: run([&] { Exit1Click(); }); return true;
        case IDM_ESetting: run([&] { ESettingClick(); }); return true;
        case IDM_HelpOpen: run([&] { HelpOpenClick(); }); return true;
        case IDM_About1: run([&] { About1Click(); }); return true;
        case IDM_DeletePop: run([&] { DeletePopClick(); }); return true;
        case IDM_ListSave: run([&] { ListSaveClick(); }); return true;
        case IDM_ListLoad: run([&] { ListLoadClick(); }); return true;
        case IDM_RecordFolderOpen: run([&] { RecordFolderOpenClick(); }); return true;
        // Enter and Esc do nothing in the main window.
        case IDOK:
        case IDCANCEL: return true;
        default: return false;
    }
}

INT_PTR TMain::notify(const NMHDR& header) {
    if (header.hwndFrom != tree_) return FALSE;
    switch (header.code) {
        case TVN_DELETEITEMW: {
            const auto& nm = reinterpret_cast<const NMTREEVIEWW&>(header);
            TreeView1Deletion(static_cast<NodeId>(nm.itemOld.lParam));
            return TRUE;
        }
        case TVN_SELCHANGEDW: {
            const auto& nm = reinterpret_cast<const NMTREEVIEWW&>(header);
            NodeId id = nm.itemNew.hItem ? static_cast<NodeId>(nm.itemNew.lParam) : kNoNode;
            desk::guarded(window_, [&] { TreeView1Change(id); });
            return TRUE;
        }
        case NM_RCLICK: {
            // The node under the mouse becomes the selected one, so that "取り消し" takes it.
            TVHITTESTINFO hit{};
            GetCursorPos(&hit.pt);
            ScreenToClient(tree_, &hit.pt);
            if (HTREEITEM h = TreeView_HitTest(tree_, &hit); h && (hit.flags & TVHT_ONITEM))
                TreeView_SelectItem(tree_, h);
            POINT screen{};
            GetCursorPos(&screen);
            contextMenu(MAKELPARAM(screen.x, screen.y));
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        default: return FALSE;
    }
}

void TMain::contextMenu(LPARAM lParam) {
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: below the selected node, or at the tree's corner.
        RECT r{};
        HTREEITEM selected = TreeView_GetSelection(tree_);
        if (!selected || !TreeView_GetItemRect(tree_, selected, &r, TRUE)) r = RECT{0, 0, 0, 0};
        at = {r.left, r.bottom};
        ClientToScreen(tree_, &at);
    }
    HMENU menu = GetSubMenu(popup_, 0);
    if (!menu) return;
    UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    if (chosen) command(static_cast<int>(chosen), 0);
}

}  // namespace mainwin::win32
