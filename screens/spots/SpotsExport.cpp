#include "screens/spots/SpotsExport.h"

#include "platform/foundation/Log.h"
#include "spots/SpotsCsvExport.h"

namespace quillow::spots {

std::string fileNamePart(std::string_view name) {
    std::string part;
    for (unsigned char c : name) {
        // Bytes of multi-byte characters are kept whole; ASCII is filtered.
        const bool keep = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (keep) {
            part += static_cast<char>(c);
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
        if (part.size() >= 60) break;
    }
    while (!part.empty() && part.back() == '-') part.pop_back();
    // A cut may split a character: drop a trailing partial sequence.
    while (!part.empty() && (static_cast<unsigned char>(part.back()) & 0xC0) == 0x80) part.pop_back();
    if (!part.empty() && (static_cast<unsigned char>(part.back()) & 0xC0) == 0xC0) part.pop_back();
    return part.empty() ? "spot" : part;
}

std::string exportSpots(SpotJournal& journal, const std::optional<Spot>& spot, SpotsContext& context,
                        const SpotsText& text) {
    const std::string stamp = SpotsText::fileStamp(context.clock.utcSeconds(), context.clock.utcOffsetSeconds());
    const std::string name =
        "quillow-" + (spot ? fileNamePart(spot->name) : std::string("spots")) + "-" + stamp + ".csv";
    const auto target = context.exportFolder / name;
    auto written = spot ? exportSpotCsv(journal, spot->id, target) : exportAllSpotsCsv(journal, target);
    if (!written) {
        context.log.write("Spots: export failed - " + written.error().message);
        return text.sentence("Export failed: {reason}", "Spots - export error; {reason} says why",
                             {{"reason", written.error().message}});
    }
    context.log.write("Spots: exported " + std::to_string(*written) + " readings to " + target.string());
    return text.sentence("Exported to {path}", "Spots - export done; {path} is the file's path",
                         {{"path", target.string()}});
}

}  // namespace quillow::spots
