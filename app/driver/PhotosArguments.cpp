#include "app/driver/PhotosArguments.h"

#include "spots/SpotRecords.h"

#include <charconv>

namespace quillow::driver {

namespace {

// Enough for any import a script makes; a range beyond it is a typing error.
constexpr std::size_t kMaxRow = 1'000'000;

const std::string kRowsError = "photo rows are whole numbers from 1, as 2 or 1,3 or 2-5";

std::optional<std::size_t> rowNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0 || value > kMaxRow) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Parsed<Words> quotedWords(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            if (!closed) return Parsed<Words>::refused("a quoted word lacks its closing quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return {words, {}};
}

Parsed<std::vector<std::size_t>> photoRows(std::string_view text) {
    std::vector<std::size_t> rows;
    while (true) {
        const auto comma = text.find(',');
        const auto part = text.substr(0, comma);
        const auto dash = part.find('-');
        if (dash == std::string_view::npos) {
            const auto row = rowNumber(part);
            if (!row) return Parsed<std::vector<std::size_t>>::refused(kRowsError);
            rows.push_back(*row);
        } else {
            const auto first = rowNumber(part.substr(0, dash));
            const auto last = rowNumber(part.substr(dash + 1));
            if (!first || !last || *last < *first) return Parsed<std::vector<std::size_t>>::refused(kRowsError);
            for (std::size_t row = *first; row <= *last; ++row) rows.push_back(row);
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return {rows, {}};
}

Parsed<PhotosCommand> photosArguments(std::string_view line) {
    using Result = Parsed<PhotosCommand>;
    const auto words = quotedWords(line);
    if (!words) return Result::refused(words.error);
    const Words& w = *words;
    if (w.size() == 1) return {PhotosList{}, {}};
    const std::string& verb = w[1];
    if (verb == "import") {
        if (w.size() < 3) return Result::refused("photos import needs a file or folder");
        return {PhotosImport{Words(w.begin() + 2, w.end())}, {}};
    }
    if (verb == "mode") {
        if (w.size() != 4) return Result::refused("photos mode needs ROW leaf|window|paper");
        const auto row = rowNumber(w[2]);
        if (!row) return Result::refused(kRowsError);
        const auto mode = spots::detectionModeFromKey(w[3]);
        if (!mode) return Result::refused("photos mode needs ROW leaf|window|paper");
        return {PhotosMode{*row, *mode}, {}};
    }
    if (verb == "save") {
        if (w.size() < 3 || w.size() > 4 || w[2].empty()) return Result::refused("photos save needs SPOT [ROWS]");
        PhotosSave save{w[2], std::nullopt};
        if (w.size() == 4) {
            const auto rows = photoRows(w[3]);
            if (!rows) return Result::refused(rows.error);
            save.rows = *rows;
        }
        return {save, {}};
    }
    if (verb == "cancel") {
        if (w.size() != 2) return Result::refused("wrong arguments for photos cancel");
        return {PhotosCancel{}, {}};
    }
    return Result::refused("unknown photos command: " + verb);
}

}  // namespace quillow::driver
