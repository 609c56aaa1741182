// The choices a plot run is given, typed.  Each value is the number the main settings file keeps for
// it and the place of its radio button in the main window; None: no button of the group checked.
// The numbers are read and written only where the settings file is (store/main_settings) and where
// the main window reads and sets its controls.
#pragma once

namespace store {

// "PrintMode": what a drawing's sheets are.
enum class PrintMode : int {
    None = -1,       // as Mixed
    Mixed = 0,       // "モデル,レイアウト混在": model space, or the layout that is current
    AllLayouts = 1,  // "レイアウトのみすべて": every layout of the drawing
};

// "PrintArea": the answer of "#SCOPE".
enum class PrintArea : int {
    None = -1,    // "#SCOPE" types nothing
    Extents = 0,  // "オブジェクト範囲"
    Limits = 1,   // "図面範囲"
    Window = 2,   // "窓"
};

// "ScaleCalc": where a model scale comes from.
enum class ScaleCalc : int {
    None = -1,         // as FromLimits
    FromLimits = 0,    // "図面範囲から計算"
    FromDimscale = 1,  // "DIMSCALE 倍率"
};

// "FileSort": the order of the drawings, and of the layouts of a drawing.
enum class FileSort : int {
    None = -1,       // as AsListed
    Ascending = 0,   // "昇順"
    Descending = 1,  // "降順"
    AsListed = 2,    // "選択順": drawings as listed, layouts descending
};

}  // namespace store
