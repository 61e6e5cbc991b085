/*
 * Builds the text of an XML add-on list for the tests to write, one record per name, each with the
 * same fixed props and ped type values. AddonListText makes the records in the layout asked for,
 * and AddonListAround wraps them in the XML declaration and the list's outer elements.
 * AddonListFromSample instead takes a given list as its template, so the sample's spacing, line
 * endings and any text around the records carry over.
 */
#include "sim/player_files.h"

namespace sim {

std::string AddonListRecord(const std::string& name) {
    return "<Item><Name>" + name + "</Name><PropsName>null</PropsName><Pedtype>CIVMALE</Pedtype></Item>";
}

// OneLine gives a single line with no line breaks. Every other layout puts each outer tag on its
// own CRLF line and expects the records to bring their own indentation and line ends.
std::string AddonListAround(const std::string& records, AddonLayout layout) {
    if (layout == AddonLayout::OneLine) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CPedModelInfo__InitDataList><InitDatas>" + records +
               "</InitDatas></CPedModelInfo__InitDataList>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CPedModelInfo__InitDataList>\r\n  <InitDatas>\r\n" + records +
           "  </InitDatas>\r\n</CPedModelInfo__InitDataList>\r\n";
}

std::string AddonListText(const std::vector<std::string>& names, AddonLayout layout) {
    std::string records;
    for (const std::string& name : names) {
        // Reformatted spreads each record over six lines, one tag per line. Any other layout
        // except OneLine keeps each record on one line, indented four spaces and ended with CRLF.
        if (layout == AddonLayout::Reformatted) {
            records += "    <Item>\r\n      <Name>" + name +
                       "</Name>\r\n      <PropsName>null</PropsName>\r\n      <Pedtype>CIVMALE</Pedtype>\r\n    </Item>\r\n";
        } else {
            records += layout == AddonLayout::OneLine ? AddonListRecord(name) : "    " + AddonListRecord(name) + "\r\n";
        }
    }
    return AddonListAround(records, layout);
}

// With the sample "<L><Item><Name>x</Name><P/></Item><Item>...</Item></L>" and the names {a, b},
// before is "<Item><Name>" and after is "</Name><P/></Item>". The result is "<L>", then two
// records, then "</L>": every record of the sample is dropped and the first one's shape is
// repeated. An empty string comes back when the first record has no Name element inside it, and an
// empty names list leaves only the text around the records.
std::string AddonListFromSample(const std::string& sample, const std::vector<std::string>& names) {
    const std::size_t first = sample.find("<Item>");
    const std::size_t firstEnd = sample.find("</Item>");
    const std::size_t lastEnd = sample.rfind("</Item>");
    const std::size_t name = sample.find("<Name>", first);
    const std::size_t nameEnd = sample.find("</Name>", name);
    if (first == std::string::npos || firstEnd == std::string::npos || name == std::string::npos ||
        nameEnd == std::string::npos || nameEnd > firstEnd) {
        return std::string();
    }
    // 6 and 7 are the lengths of "<Name>" and "</Item>", so before ends just after the opening
    // name tag and after ends just after the first closing item tag.
    const std::string before = sample.substr(first, name + 6 - first);
    const std::string after = sample.substr(nameEnd, firstEnd + 7 - nameEnd);
    std::string list = sample.substr(0, first);
    for (const std::string& each : names) list += before + each + after;
    return list + sample.substr(lastEnd + 7);
}

}  // namespace sim
