#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quillow::platform {

// The general pasteboard: the one text the user copied last. A host that has
// a clipboard of its own follows it through the listener.
class Pasteboard {
public:
    const std::optional<std::string>& string() const { return string_; }
    // Empty clears it (a label without text copies nothing).
    void setString(std::optional<std::string> text) {
        string_ = std::move(text);
        if (listener_) listener_(string_);
    }
    void setListener(std::function<void(const std::optional<std::string>&)> listener) {
        listener_ = std::move(listener);
    }

private:
    std::optional<std::string> string_;
    std::function<void(const std::optional<std::string>&)> listener_;
};

}  // namespace quillow::platform
