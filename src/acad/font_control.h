// What OpenDrawing does when AutoCAD asks for the font of a text style: a choice of the main window
// that the main settings keep, in a header of its own so that the settings model names it without
// the AutoCAD driver.
#pragma once

namespace acad {

// The values are the numbers the main settings keep under "FONTCONTROL".
enum class FontControl : int {
    None = -1,      // no choice made in the main window: as DoNothing
    DoNothing = 0,  // "何もしない": the prompt is left to the user
    NoFont = 1,     // "なし": the default answer (Enter)
    Replace = 2,    // "置換": the replacement font
};

}  // namespace acad
