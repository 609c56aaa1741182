// The transfer of the scale table into a new Excel workbook through late-bound automation: members
// are called by name, so any Excel generation (or a stand-in serving the same names) takes it.
//
// The automation layer is a port: the Windows build drives IDispatch objects (win32/), tests record
// the calls.  A failing call throws base::Error with the text the automation layer reports.
#pragma once

#include "desk/message_box.h"
#include "scale/export/table_text.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace scale {

// Rows of texts, passed as one two-dimensional array (row first); every row as long as the first.
using TextGrid = std::vector<std::vector<std::string>>;
using AutomationArg = std::variant<bool, int, std::string, TextGrid>;

// How long one automation call may take before the transfer gives up on Excel.  A cold Excel start
// with its add-ins is the slowest call a working Excel makes; a call past this is a hung Excel.
inline constexpr int kExcelAnswerBoundMs = 60000;

// One reference to an object of the automation server; destroying it releases the reference.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // A method (also taken as a property get by servers that make no difference); its result when that
    // is an object, otherwise null.
    virtual std::unique_ptr<AutomationObject> call(const std::string& member,
                                                   const std::vector<AutomationArg>& args) = 0;
    // A property get with arguments; its value when that is an object, otherwise null.
    virtual std::unique_ptr<AutomationObject> get(const std::string& member,
                                                  const std::vector<AutomationArg>& args) = 0;
    virtual void put(const std::string& member, const AutomationArg& value) = 0;
};

class Automation {
public:
    virtual ~Automation() = default;
    // The automation object of the class, or null when it cannot be created for any reason.
    virtual std::unique_ptr<AutomationObject> create(const std::string& progId) = 0;
};

// The error of a member that gives no object where the transfer needs one.
std::string objectExpectedText(const std::string& member);

// The sheet range the table fills: "a1:i<rows>".
std::string tableRange(std::size_t rows);

// Starts Excel, makes it visible, adds a workbook and writes every cell of the table (header row
// included) into its active sheet as text: row r of the table to sheet row r + 1, column c to
// columnLetter(c).  Each call is a round trip to Excel, so the whole range is taken at once: its
// number format "@" first, then its values as one array; the calls are as many for any table.
// When Excel cannot be started the user is told (kExcelCannotStart) and nothing else happens.  A
// later failure ends the transfer with the error (base::Error) and leaves what Excel has taken; every
// reference is released either way, and Excel stays open.

void transferToExcel(Automation& automation, desk::MessageBoxUi& messageBoxes, desk::Hwnd owner,
                     const Table& table);

}  // namespace scale
