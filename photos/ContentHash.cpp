#include "photos/ContentHash.h"

#include <array>
#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace quillow::photos {

namespace {

struct DigestRelease {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestRelease>;

std::string hex(const unsigned char* bytes, unsigned size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (unsigned i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

std::optional<std::string> finish(EVP_MD_CTX* context) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned size = 0;
    if (EVP_DigestFinal_ex(context, out.data(), &size) != 1) return std::nullopt;
    return hex(out.data(), size);
}

}  // namespace

std::optional<std::string> sha256OfFile(std::FILE* file) {
    const Digest context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
    std::vector<unsigned char> chunk(1u << 18);
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
        if (EVP_DigestUpdate(context.get(), chunk.data(), got) != 1) return std::nullopt;
    }
    if (std::ferror(file)) return std::nullopt;
    return finish(context.get());
}

std::string sha256OfBytes(const void* data, std::size_t size) {
    const Digest context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data, size) != 1) {
        return {};
    }
    return finish(context.get()).value_or(std::string{});
}

}  // namespace quillow::photos
