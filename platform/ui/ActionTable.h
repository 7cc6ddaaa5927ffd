#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillow::platform {

class ViewControllerBase;

// A screen class's actions: what a control wired to a selector ("onRetry:")
// runs. Each class declares its table once, so hosts list a screen's action
// names as they list its outlets, and running a selector is a look-up here.
class ActionTable {
public:
    // Runs the action on the screen, with the selector's argument (empty for
    // an action that takes none); false when the action does not apply now.
    using Run = std::function<bool(ViewControllerBase& screen, std::string_view argument)>;

    struct Action {
        std::string selector;
        // The selector goes on with an argument ("openLink:" then an address).
        bool takesArgument = false;
        Run run;
    };

    // One row of a class's table, written against that class: a member
    // function or a callable taking the screen. One that returns a bool says
    // whether it applied; one that also takes a text takes an argument: any
    // selector beginning with this one reaches it, the rest as that text.
    template <typename Screen>
    struct Entry {
        template <typename Function>
        Entry(std::string_view selector, Function function);
        Action action;
    };

    ActionTable() = default;

    template <typename Screen>
    static ActionTable of(std::initializer_list<Entry<Screen>> entries) {
        ActionTable table;
        for (const auto& entry : entries) table.actions_.push_back(entry.action);
        return table;
    }

    // The action `selector` names: the one declared with exactly that
    // selector, else one taking an argument that the selector begins with
    // (`argument`, when given, receives the rest); null when there is none.
    const Action* find(std::string_view selector, std::string_view* argument = nullptr) const;
    // Every selector, in the order the table declares them.
    std::vector<std::string> selectors() const;
    const std::vector<Action>& actions() const { return actions_; }

private:
    template <typename Function, typename... Arguments>
    static bool runApplied(const Function& function, Arguments&&... arguments) {
        if constexpr (std::is_void_v<std::invoke_result_t<const Function&, Arguments...>>) {
            std::invoke(function, std::forward<Arguments>(arguments)...);
            return true;
        } else {
            return std::invoke(function, std::forward<Arguments>(arguments)...);
        }
    }

    std::vector<Action> actions_;
};

template <typename Screen>
template <typename Function>
ActionTable::Entry<Screen>::Entry(std::string_view selector, Function function) {
    action.selector = std::string(selector);
    if constexpr (std::is_invocable_v<const Function&, Screen&, std::string_view>) {
        action.takesArgument = true;
        action.run = [function](ViewControllerBase& screen, std::string_view argument) {
            return runApplied(function, static_cast<Screen&>(screen), argument);
        };
    } else {
        static_assert(std::is_invocable_v<const Function&, Screen&>,
                      "an action is a member function or a callable taking the screen (and maybe a text)");
        action.run = [function](ViewControllerBase& screen, std::string_view) {
            return runApplied(function, static_cast<Screen&>(screen));
        };
    }
}

}  // namespace quillow::platform
