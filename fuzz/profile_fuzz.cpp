// libFuzzer target: the profile (INI) reader on any bytes.  Reading never fails, a value never
// exceeds the read limit, the text written back parses to the same values, and a write reads back.
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/cp932.h"
#include "base/profile.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    base::ProfileDocument doc = base::ProfileDocument::parse(bytes);
    std::vector<std::string> sections = doc.sectionNames();
    std::string text = doc.serialize();
    base::ProfileDocument again = base::ProfileDocument::parse(text);
    check(again.sectionNames() == sections);
    for (const std::string& s : sections) {
        base::ProfileEntries entries = doc.readSection(s);
        check(again.readSection(s) == entries);
        for (const auto& [key, value] : entries) {
            check(base::toCp932(value).size() <= base::kProfileValueMax);
            check(doc.readString(s, key, "") == value);
            (void)doc.readInteger(s, key, -7);
        }
        (void)doc.readCountedList(s, "Count", "Item");
    }
    // A key written under the first section (or a new one) reads back as written; the rest stays.
    std::string section = sections.empty() ? std::string("S") : sections.front();
    const std::string value = "v=1;x";
    doc.writeString(section, "FuzzKey", value);
    check(doc.readString(section, "FuzzKey", "") == value);
    base::ProfileDocument written = base::ProfileDocument::parse(doc.serialize());
    check(written.readString(section, "FuzzKey", "") == value);
    for (const std::string& s : sections)
        if (s != section) check(written.readSection(s) == again.readSection(s));
    return 0;
}
