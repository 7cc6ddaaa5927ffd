#include "platform/l10n/IndexedCollation.h"

#include "platform/l10n/Locale.h"

#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace quillow::platform {

struct IndexedCollation::Impl {
    std::unique_ptr<icu::AlphabeticIndex> index;
    // ICU's bucket number -> our section; the underflow, overflow and inflow
    // buckets all become the one "#" section.
    std::vector<int> sectionOfBucket;
    std::unique_ptr<icu::Collator> collator;
};

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

IndexedCollation::IndexedCollation(const Locale& locale) : impl_(std::make_unique<Impl>()) {
    const icu::Locale icuLocale(locale.id() == "root" ? "" : locale.id().c_str());
    UErrorCode status = U_ZERO_ERROR;
    impl_->index = std::make_unique<icu::AlphabeticIndex>(icuLocale, status);
    if (U_FAILURE(status)) impl_->index.reset();

    if (impl_->index) {
        status = U_ZERO_ERROR;
        const std::int32_t buckets = impl_->index->getBucketCount(status);
        impl_->index->resetBucketIterator(status);
        for (std::int32_t bucket = 0; bucket < buckets && impl_->index->nextBucket(status); ++bucket) {
            if (impl_->index->getBucketLabelType() == U_ALPHAINDEX_NORMAL) {
                std::string title;
                impl_->index->getBucketLabel().toUTF8String(title);
                impl_->sectionOfBucket.push_back(static_cast<int>(titles_.size()));
                titles_.push_back(std::move(title));
            } else {
                impl_->sectionOfBucket.push_back(-1);
            }
        }
    }
    otherSection_ = static_cast<int>(titles_.size());
    titles_.emplace_back(kOtherTitle);
    for (int& section : impl_->sectionOfBucket) {
        if (section < 0) section = otherSection_;
    }

    status = U_ZERO_ERROR;
    impl_->collator.reset(icu::Collator::createInstance(icuLocale, status));
    if (U_FAILURE(status)) impl_->collator.reset();
}

IndexedCollation::~IndexedCollation() = default;
IndexedCollation::IndexedCollation(IndexedCollation&&) noexcept = default;
IndexedCollation& IndexedCollation::operator=(IndexedCollation&&) noexcept = default;

int IndexedCollation::sectionForText(std::string_view text) const {
    if (!impl_->index) return otherSection_;
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t bucket = impl_->index->getBucketIndex(fromUtf8(text), status);
    if (U_FAILURE(status) || bucket < 0 || bucket >= static_cast<std::int32_t>(impl_->sectionOfBucket.size())) {
        return otherSection_;
    }
    return impl_->sectionOfBucket[static_cast<std::size_t>(bucket)];
}

int IndexedCollation::compare(std::string_view a, std::string_view b) const {
    if (impl_->collator) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            impl_->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                                         icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
        if (U_SUCCESS(status)) return static_cast<int>(result);
    }
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

}  // namespace quillow::platform
