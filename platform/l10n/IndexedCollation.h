#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

class Locale;

// The alphabetical sections of a language for a list with an index down its
// side, on ICU's alphabetic index: the section titles in the language's order
// (A–Z, then Å Ä Ö for Swedish; German files umlauts under their base letter),
// the section a text belongs to, and sorting by the language's collation.
// Texts that start with a digit, a symbol or a letter of another script go to
// one "#" section at the end. One thread at a time.
class IndexedCollation {
public:
    static constexpr std::string_view kOtherTitle = "#";

    explicit IndexedCollation(const Locale& locale);
    ~IndexedCollation();
    IndexedCollation(IndexedCollation&&) noexcept;
    IndexedCollation& operator=(IndexedCollation&&) noexcept;

    const std::vector<std::string>& sectionTitles() const { return titles_; }
    // The index into sectionTitles of the section `text` files under.
    int sectionForText(std::string_view text) const;
    // <0, 0, >0 under the language's collation (case and accents count).
    int compare(std::string_view a, std::string_view b) const;

    // Sorts items by the text `key` gives, stably (equal keys keep their order).
    template <typename Item, typename Key>
    void sort(std::vector<Item>& items, Key key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> titles_;
    int otherSection_ = 0;
};

}  // namespace quillow::platform

#include <algorithm>

template <typename Item, typename Key>
void quillow::platform::IndexedCollation::sort(std::vector<Item>& items, Key key) const {
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return compare(key(a), key(b)) < 0; });
}
