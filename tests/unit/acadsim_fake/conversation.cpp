#include "conversation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "acadsim/engine/journal.h"
#include "acadsim/engine/textutil.h"
#include "base/cp932.h"
#include "base/utf8.h"

namespace acadsim::test {

namespace {

using desk::Hwnd;
using desk::kNullWindow;

constexpr const char* kPrompt = "コマンド: ";
constexpr const char* kDrawingName = "三つのレイアウト.dwg";
constexpr const char* kA3 = "ISO full bleed A3 (420.00 x 297.00 mm)";
constexpr unsigned kCopyHistory = 32781;

std::string text(desk::Desktop& d, Hwnd w) { return d.windowText(w); }

Hwnd topLevel(desk::Desktop& d, const std::function<bool(Hwnd)>& match) {
    for (Hwnd w : d.topLevelWindows())
        if (match(w)) return w;
    return kNullWindow;
}

Hwnd topLevelTitled(desk::Desktop& d, const std::string& title, const std::string& cls,
                    const std::function<bool(Hwnd)>& ours = {}) {
    return topLevel(d, [&](Hwnd w) {
        return d.windowText(w, 255) == title && d.className(w) == cls && (!ours || ours(w));
    });
}

// As the Save-dialog companion looks for it: the first top-level window whose title holds both words.
Hwnd saveDialogFromTop(desk::Desktop& d) {
    return topLevel(d, [&](Hwnd w) {
        std::string t = d.windowText(w, 255);
        return base::containsText(t, "名前") && base::containsText(t, "保存");
    });
}

// The file-name field as the companion finds it: a direct child "Edit", else any descendant.
Hwnd fileNameField(desk::Desktop& d, Hwnd dialog) {
    if (Hwnd e = d.findChild(dialog, kNullWindow, "Edit", "")) return e;
    for (Hwnd c : d.childWindows(dialog))
        if (d.className(c) == "Edit") return c;
    return kNullWindow;
}

void expectPrompt(desk::Desktop& d, const AcadHandles& w, const std::string& prompt) {
    waitUntil(d, [&] { return text(d, w.commandLine) == prompt; }, 10000);
    EXPECT_EQ(text(d, w.commandLine), prompt);
}

// Answers a prompt after making sure that it shows.
void answer(desk::Desktop& d, const AcadHandles& w, const std::string& prompt, const std::string& input) {
    expectPrompt(d, w, prompt);
    typeLine(d, w.main, input);
}

void openDrawing(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& p) {
    answer(d, w, kPrompt, "FILEDIA");
    answer(d, w, "FILEDIA の新しい値を入力 <1>: ", "0");
    answer(d, w, kPrompt, "fileopen");
    answer(d, w, "開く図面のファイル名を入力 <.>: ", p.drawing);
    expectPrompt(d, w, kPrompt);
    EXPECT_EQ(text(d, w.main), std::string("AutoCAD LT 2004 - [") + kDrawingName + "]");
    EXPECT_EQ(text(d, w.textWindow), std::string("AutoCAD テキスト ウィンドウ - ") + kDrawingName);
}

void listLayouts(desk::Desktop& d, const AcadHandles& w) {
    answer(d, w, kPrompt, "-layout");
    answer(d, w,
           "レイアウト オプションを入力 [コピー(C)/削除(D)/新規作成(N)/テンプレート(T)/名前変更(R)/"
           "名前を付けて保存(SA)/設定(S)/一覧(?)] <設定>: ",
           "?");
    expectPrompt(d, w, kPrompt);
    const std::string last = "レイアウト名: 配置図  ブロック名: *Paper_Space1";
    EXPECT_TRUE(base::endsWith(text(d, w.historyBox), last)) << text(d, w.historyBox);

    d.clearClipboard();
    d.sendMessage(w.textWindow, desk::kWmCommand, kCopyHistory, 0);
    d.sleep(100);
    std::string history = d.clipboardText();
    for (const char* line : {"コマンド: FILEDIA\r\n", "アクティブ レイアウト: Model\r\n",
                             "レイアウト名: A3-1to1  ブロック名: *Paper_Space\r\n",
                             "レイアウト名: A3-1to100  ブロック名: *Paper_Space0\r\n"})
        EXPECT_TRUE(base::containsText(history, line)) << line;
    EXPECT_TRUE(base::endsWith(history, last)) << "the prompt line is not part of the history";
}

void plotPrompts(desk::Desktop& d, const AcadHandles& w, const std::string& area, const std::string& scale,
                 const std::string& saveSettings) {
    const std::vector<std::pair<std::string, std::string>> steps = {
        {kPrompt, "-plot"},
        {"詳細な印刷環境設定? [はい(Y)/いいえ(N)] <いいえ>: ", "y"},
        {"レイアウト名を入力 または [一覧(?)] <Model>: ", ""},
        {"出力デバイス名を入力 または [一覧(?)] <DWG To PDF.pc3>: ", "DWG To PDF.pc3"},
        {std::string("用紙サイズを入力 または [一覧(?)] <") + kA3 + ">: ", "?"},
        {std::string("用紙サイズを入力 または [一覧(?)] <") + kA3 + ">: ", kA3},
        {"用紙単位を入力 [インチ(I)/ミリメートル(M)] <ミリメートル>: ", "M"},
        {"図面の方向を入力 [縦(P)/横(L)] <横>: ", "L"},
        {"上下を逆にして印刷しますか? [はい(Y)/いいえ(N)] <いいえ>: ", "N"},
        {"印刷領域を入力 [表示画面(D)/オブジェクト範囲(E)/図面範囲(L)/ビュー(V)/窓(W)] <表示画面>: ", area},
        {"印刷尺度を入力 (印刷 ミリメートル=作図単位) または [フィット(F)] <フィット>: ", scale},
        {"印刷オフセット(x,y)を入力 または [中心(C)] <0.00,0.00>: ", "C"},
        {"印刷スタイルを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: ", "Y"},
        {"印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <acad.ctb>: ", "acad.ctb"},
        {"線の太さを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: ", "Y"},
        {"隠線を処理しますか? [はい(Y)/いいえ(N)] <いいえ>: ", "N"},
        {"ファイルに書き出しますか? [はい(Y)/いいえ(N)] <N>: ", "N"},
        {"ページ設定の変更を保存しますか [はい(Y)/いいえ(N)]? <N> ", saveSettings},
        {"印刷を続けますか [はい(Y)/いいえ(N)] <Y>: ", "Y"},
    };
    for (const auto& [prompt, input] : steps) {
        answer(d, w, prompt, input);
        if (input == "?") {
            expectPrompt(d, w, prompt);  // the list, then the same question again
            EXPECT_TRUE(base::endsWith(text(d, w.historyBox), "ISO full bleed A0 (1189.00 x 841.00 mm)"));
        }
    }
}

// Waits for the Save dialog, checks its make-up, pastes the name and presses Save.
Hwnd fillSaveDialog(desk::Desktop& d, const AcadHandles& w, const std::string& name, bool inCombo) {
    Hwnd dialog = kNullWindow;
    waitUntil(d, [&] { return (dialog = saveDialogFromTop(d)) != kNullWindow; }, 10000);
    if (dialog == kNullWindow) {
        ADD_FAILURE() << "no Save dialog";
        return kNullWindow;
    }
    EXPECT_EQ(d.windowText(dialog), "名前を付けて保存");
    EXPECT_EQ(d.parent(dialog), kNullWindow) << "the Save dialog is top-level without owner";
    EXPECT_EQ(text(d, w.commandLine), "") << "AutoCAD is busy while the dialog is open";
    Hwnd field = fileNameField(d, dialog);
    EXPECT_NE(field, kNullWindow);
    Hwnd combo = d.findChild(dialog, kNullWindow, "ComboBox", "");
    EXPECT_EQ(combo != kNullWindow, inCombo);
    EXPECT_EQ(d.parent(field), inCombo ? combo : dialog);
    EXPECT_EQ(text(d, field), "三つのレイアウト-Model.pdf");

    d.setClipboardText(name);
    d.sendMessage(field, desk::kWmPaste, 0, 0);
    EXPECT_EQ(text(d, field), name) << "the default name is selected and replaced by the paste";
    Hwnd save = d.findChild(dialog, kNullWindow, "Button", "保存(&S)");
    EXPECT_NE(save, kNullWindow);
    EXPECT_NE(d.findChild(dialog, kNullWindow, "Button", "キャンセル"), kNullWindow);
    d.pressButton(save);
    return dialog;
}

void quitWithQuestions(desk::Desktop& d, const AcadHandles& w) {
    auto quitQuestion = [&] {
        typeLine(d, w.main, "quit");
        Hwnd q = kNullWindow;
        waitUntil(d, [&] {
            q = topLevel(d, [&](Hwnd t) { return d.parent(t) == w.main && d.windowText(t) == "AutoCAD LT"; });
            return q != kNullWindow;
        });
        return q;
    };
    Hwnd q = quitQuestion();
    if (q == kNullWindow) return ADD_FAILURE() << "no quit question owned by the main window";
    EXPECT_NE(d.findChild(q, kNullWindow, "Static", std::string(kDrawingName) + " への変更を保存しますか?"), kNullWindow);
    for (const char* b : {"はい(&Y)", "いいえ(&N)", "キャンセル"})
        EXPECT_NE(d.findChild(q, kNullWindow, "Button", b), kNullWindow) << b;

    d.clickButton(d.findChild(q, kNullWindow, "Button", "キャンセル"));
    EXPECT_TRUE(waitUntil(d, [&] { return !d.isWindow(q); }));
    expectPrompt(d, w, kPrompt);
    ASSERT_TRUE(d.isWindow(w.main)) << "Cancel goes back to the command prompt";

    q = quitQuestion();
    if (q == kNullWindow) return ADD_FAILURE() << "no second quit question";
    d.pressButton(d.findChild(q, kNullWindow, "Button", "いいえ(&N)"));
    EXPECT_TRUE(waitUntil(d, [&] { return !d.isWindow(w.main) && !d.isWindow(w.textWindow); }))
        << "No ends AutoCAD";
}

}  // namespace

bool waitUntil(desk::Desktop& d, const std::function<bool()>& done, int timeoutMs) {
    const std::int64_t end = d.nowMs() + timeoutMs;
    while (!done()) {
        if (d.nowMs() >= end) return false;
        d.sleep(10);
        d.processMessages();
    }
    return true;
}

AcadHandles findAcad(desk::Desktop& d, int timeoutMs, const std::function<bool(Hwnd)>& ours) {
    AcadHandles w;
    std::vector<Hwnd> edits;
    // A real main window shows up before its children do: wait for the history box too.
    bool found = waitUntil(
        d,
        [&] {
            w.main = topLevelTitled(d, "AutoCAD LT 2004 - [Drawing1.dwg]", "AcadSimFrame", ours);
            w.textWindow = topLevelTitled(d, "AutoCAD テキスト ウィンドウ - Drawing1.dwg", "AcadSimTextWindow", ours);
            edits.clear();
            for (Hwnd c : d.childWindows(w.main))
                if (d.className(c) == "Edit") edits.push_back(c);
            return w.main != kNullWindow && w.textWindow != kNullWindow && edits.size() >= 2;
        },
        timeoutMs);
    if (!found) {
        ADD_FAILURE() << "acadsim's windows did not appear";
        return {};
    }
    EXPECT_EQ(edits.size(), 2u) << "command line and history box";
    w.commandLine = edits[0];
    w.historyBox = edits[1];
    w.pane = d.parent(w.commandLine);
    EXPECT_EQ(d.parent(w.historyBox), w.pane) << "both edits are children of one pane";
    EXPECT_EQ(d.className(w.pane), "AcadSimCommandPane");
    EXPECT_EQ(d.parent(w.pane), w.main);
    EXPECT_EQ(d.parent(w.main), kNullWindow);
    EXPECT_EQ(d.parent(w.textWindow), kNullWindow);
    EXPECT_EQ(text(d, w.commandLine), kPrompt);
    EXPECT_EQ(text(d, w.historyBox), "");
    return w;
}

void typeLine(desk::Desktop& d, Hwnd main, const std::string& line) {
    std::string bytes = base::toCp932(line + "\n");
    bytes.push_back('\0');
    d.sendCopyData(main, kNullWindow, 1, bytes);
}

void runConversation(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& p) {
    openAndListLayouts(d, w, p);
    if (::testing::Test::HasFatalFailure()) return;
    plotTwiceAndQuit(d, w, p);
}

void openAndListLayouts(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& p) {
    ASSERT_NE(w.main, kNullWindow);
    openDrawing(d, w, p);
    listLayouts(d, w);
}

void plotTwiceAndQuit(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& p) {
    ASSERT_NE(w.main, kNullWindow);

    // First plot: a fresh name, a plain file-name field.
    plotPrompts(d, w, "L", "1:1", "N");
    Hwnd first = fillSaveDialog(d, w, p.pdfBase, false);
    EXPECT_TRUE(waitUntil(d, [&] { return !d.isWindow(first) && text(d, w.commandLine) == kPrompt; }));

    // Second plot to the same name: the field sits in a combo box, and the file exists.
    plotPrompts(d, w, "E", "F", "Y");
    Hwnd second = fillSaveDialog(d, w, p.pdfBase, true);
    Hwnd question = kNullWindow;
    waitUntil(d, [&] {
        question = topLevelTitled(d, "名前を付けて保存", "#32770");
        return question != kNullWindow && question != second;
    });
    ASSERT_NE(question, second) << "no overwrite question";
    EXPECT_EQ(saveDialogFromTop(d), question) << "the question lies above the Save dialog";
    EXPECT_EQ(d.parent(question), second);
    EXPECT_NE(d.findChild(question, kNullWindow, "Static", p.pdfBase + ".pdf は既に存在します。上書きしますか?"),
              kNullWindow);
    EXPECT_NE(d.findChild(question, kNullWindow, "Button", "いいえ(&N)"), kNullWindow);
    d.clickButton(d.findChild(question, kNullWindow, "Button", "はい(&Y)"));
    EXPECT_TRUE(waitUntil(d, [&] {
        return !d.isWindow(question) && !d.isWindow(second) && text(d, w.commandLine) == kPrompt;
    }));

    quitWithQuestions(d, w);
}

void checkPlotResults(const std::filesystem::path& plotJournal, const ConversationPaths& p) {
    PlotRecord r{p.drawing, "Model", "DWG To PDF.pc3", kA3, "mm", "landscape", "limits", "1:1", "center",
                 "acad.ctb", p.pdfBase + ".pdf"};
    std::string expected = jsonLine(r) + "\n";
    r.area = "extents";
    r.scale = "fit";
    expected += jsonLine(r) + "\n";
    EXPECT_EQ(readFileBytes(plotJournal).value_or("(no journal)"), expected);

    std::string pdf = readFileBytes(pathFromUtf8(p.pdfBase + ".pdf")).value_or("");
    EXPECT_TRUE(base::startsWith(pdf, "%PDF-1.")) << "PDF header";
    EXPECT_TRUE(base::containsText(pdf, "\nxref\n") && base::containsText(pdf, "startxref"));
    EXPECT_TRUE(base::endsWith(base::trimRight(pdf), "%%EOF"));
}

}  // namespace acadsim::test
