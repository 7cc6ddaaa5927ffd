/*
 * Works out which outlet and action names QML sources hand to `Bridge`, without loading a scene. A
 * file's text has its comments blanked when it is stored, and on first need is cut into root
 * properties, uses of other stored components and `Bridge` calls; that result is cached until a
 * file is set again. Collecting starts at a scene, fixes its property values, evaluates the call
 * arguments in a JavaScript engine, then descends into the components used with the values their
 * bindings pass. An undefined value stands for "not fixed by the source" throughout, and such
 * names are dropped.
 */
#include "SceneNameReader.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quillow::desktop::testing {

namespace {

// Tells a regular expression from a division by the last character before the slash that is not a
// space: in `f(/a/)` the bracket means an expression starts, in `a / b` the `a` means one has just
// ended. `at` must lie inside the text.
bool isRegexStart(const QString& text, qsizetype at) {
    if (text[at] != u'/' || at + 1 >= text.size() || text[at + 1] == u'/' || text[at + 1] == u'*') return false;
    qsizetype before = at - 1;
    while (before >= 0 && text[before].isSpace()) --before;
    return before < 0 || QStringLiteral("(,=:[!&|?{};").contains(text[before]);
}

// Just past the string, template or regular expression literal starting at
// `at`; `at` itself when none starts there.
qsizetype pastLiteral(const QString& text, qsizetype at) {
    const QChar open = text[at];
    const bool regex = isRegexStart(text, at);
    if (open != u'"' && open != u'\'' && open != u'`' && !regex) return at;
    bool inClass = false;  // a regular expression's [...], where '/' does not end it
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        // The character after a backslash can't end the literal: `"a\"b"` closes at its last
        // quote.
        if (text[i] == u'\\') {
            ++i;
        } else if (regex && text[i] == u'[') {
            inClass = true;
        } else if (regex && text[i] == u']') {
            inClass = false;
        } else if (text[i] == open && !inClass) {
            return i + 1;
        }
    }
    // An unclosed literal takes the rest of the text, so a scanner that jumps here still moves
    // forward and stops.
    return text.size();
}

// The text with its comments blanked (line breaks kept), literals untouched.
QString withoutComments(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size();) {
        // Literals are tried first, so that a `//` inside a string is not blanked as a comment.
        if (const auto past = pastLiteral(out, i); past != i) {
            i = past;
        } else if (QStringView(out).mid(i).startsWith(QLatin1String("//"))) {
            while (i < out.size() && out[i] != u'\n') out[i++] = u' ';
        } else if (QStringView(out).mid(i).startsWith(QLatin1String("/*"))) {
            const auto end = out.indexOf(QLatin1String("*/"), i + 2);
            const auto stop = end < 0 ? out.size() : end + 2;
            for (; i < stop; ++i) {
                if (out[i] != u'\n') out[i] = u' ';
            }
        } else {
            ++i;
        }
    }
    return out;
}

// The index of the bracket closing the one at `open`, or the text's end.
qsizetype closing(const QString& text, qsizetype open) {
    // One depth serves all three kinds of bracket. It becomes 1 at `open` itself, so the first
    // return to 0 is its partner: from the `(` of `(a[0])` it runs 1, 2, 1, 0.
    int depth = 0;
    for (qsizetype i = open; i < text.size();) {
        if (const auto past = pastLiteral(text, i); past != i) {
            i = past;
            continue;
        }
        const QChar c = text[i];
        if (c == u'(' || c == u'[' || c == u'{') ++depth;
        if ((c == u')' || c == u']' || c == u'}') && --depth == 0) return i;
        ++i;
    }
    return text.size();
}

// Line ends separate statements in QML, so a break counts as carried on when either side needs the
// other: `last` still waits for an operand, or `next` can't begin a statement of its own.
bool continuesLine(QChar last, QChar next) {
    static const QString joining = QStringLiteral("+-*/%?:&|,=(<>!");
    static const QString leading = QStringLiteral("+-*/%?:&|.,)]=");
    return joining.contains(last) || leading.contains(next);
}

// The statements of an object's body at its own level: split at ';' and at
// line ends, unless an operator carries the expression on to the next line.
QStringList statements(const QString& body) {
    QStringList found;
    qsizetype start = 0;
    // Empty pieces are dropped, and the next statement starts past the separator at `end`.
    auto finish = [&](qsizetype end) {
        const QString statement = body.mid(start, end - start).trimmed();
        if (!statement.isEmpty()) found << statement;
        start = end + 1;
    };
    for (qsizetype i = 0; i < body.size();) {
        if (const auto past = pastLiteral(body, i); past != i) {
            i = past;
            continue;
        }
        const QChar c = body[i];
        // Jumping over the whole bracket keeps a child object or a handler's block inside one
        // statement, whatever line ends and semicolons it holds.
        if (c == u'(' || c == u'[' || c == u'{') {
            i = closing(body, i) + 1;
            continue;
        }
        if (c == u';') {
            finish(i);
        } else if (c == u'\n') {
            const QString sofar = body.mid(start, i - start).trimmed();
            // Blank lines are passed over too, so `a: b` followed by `+ c` further down is still
            // one statement, because `start` stays where it was.
            qsizetype next = i + 1;
            while (next < body.size() && body[next].isSpace()) ++next;
            const bool carried = !sofar.isEmpty() && next < body.size() && continuesLine(sofar.back(), body[next]);
            if (!carried) finish(i);
        }
        ++i;
    }
    finish(body.size());
    return found;
}

// The arguments of a call, split at its own commas.
QStringList arguments(const QString& inside) {
    QStringList found;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size();) {
        if (const auto past = pastLiteral(inside, i); past != i) {
            i = past;
            continue;
        }
        // Commas inside brackets belong to an inner call or list: `a, f(b, c)` gives `a` and `f(b,
        // c)`.
        if (inside[i] == u'(' || inside[i] == u'[' || inside[i] == u'{') {
            i = closing(inside, i) + 1;
            continue;
        }
        if (inside[i] == u',') {
            found << inside.mid(start, i - start).trimmed();
            start = i + 1;
        }
        ++i;
    }
    // Without this test an empty call `f()` would count as having one empty argument.
    if (!inside.trimmed().isEmpty()) found << inside.mid(start).trimmed();
    return found;
}

// Evaluates a name's expression with the values the source fixes: bare
// names and the root's id reach them; anything else (a model's role, an
// index, another item) throws, so the name counts as not fixed.
constexpr auto kEvaluator = R"JS(
(function (__expression, __rootId, __known, __pending) {
    const fixed = function (key) {
        if (Object.prototype.hasOwnProperty.call(__known, key)) return __known[key];
        throw new Error("not fixed by the source: " + String(key));
    };
    const root = new Proxy({}, { get: function (target, key) { return fixed(key); } });
    const scope = new Proxy({}, {
        has: function (target, key) {
            return key === __rootId || Object.prototype.hasOwnProperty.call(__known, key)
                || __pending.indexOf(key) >= 0;
        },
        get: function (target, key) {
            if (key === Symbol.unscopables) return undefined;
            return key === __rootId ? root : fixed(key);
        }
    });
    with (scope) { return eval("(" + __expression + "\n)"); }
})
)JS";

}  // namespace

// Files are keyed by bare name, without their subfolder, which is how usages look them up; of two
// files with the same name the one read last stays. A file that can't be opened is left out.
SceneNameReader::SceneNameReader(const QString& folder) {
    QDirIterator found(folder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QFile file(found.next());
        if (file.open(QIODevice::ReadOnly)) setFile(QFileInfo(file).fileName(), QString::fromUtf8(file.readAll()));
    }
}

// Clearing the cache also ends the life of each reference `parsed` has handed out. All entries
// must go, since an object counts as a usage only if its component's file is stored.
void SceneNameReader::setFile(const QString& fileName, const QString& text) {
    files_[fileName] = withoutComments(text);
    parsed_.clear();  // a component's users may have changed
}

const SceneNameReader::Parsed& SceneNameReader::parsed(const QString& fileName) {
    if (auto found = parsed_.find(fileName); found != parsed_.end()) return found->second;
    static const QRegularExpression object(QStringLiteral(R"(\b([A-Z]\w*)\s*\{)"));
    // The dot matches line breaks here and in `binding`, so that a value carried over several
    // lines is captured whole.
    static const QRegularExpression property(
        QStringLiteral(R"(^((?:(?:readonly|required|default)\s+)*)property\s+([\w<>.]+)\s+(\w+)\s*(?::\s*(.*))?$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression binding(QStringLiteral(R"(^(\w+)\s*:\s*(.*)$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression call(QStringLiteral(R"(\bBridge\s*\.\s*(\w+)\s*\()"));

    Parsed result;
    const QString text = files_.value(fileName);
    bool atRoot = true;
    // Nested objects are matched in their own right, since the search resumes just after each
    // opening brace. The first one accepted is the file's root, the only one whose `id` and
    // property declarations are kept.
    for (auto match = object.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        // In a qualified type such as `A.B {` the match is just `B`, which must not be taken for a
        // stored file of that name.
        if (found.capturedStart() > 0 && text[found.capturedStart() - 1] == u'.') continue;
        const qsizetype open = found.capturedEnd() - 1;
        const QString body = text.mid(open + 1, closing(text, open) - open - 1);
        Usage usage{found.captured(1), {}};
        for (const QString& statement : statements(body)) {
            if (const auto declared = property.match(statement); atRoot && declared.hasMatch()) {
                result.properties.push_back({declared.captured(3), declared.captured(2),
                                             declared.captured(1).contains(QStringLiteral("required")),
                                             declared.hasCaptured(4), declared.captured(4).trimmed()});
            } else if (const auto bound = binding.match(statement); bound.hasMatch()) {
                if (atRoot && bound.captured(1) == QLatin1String("id")) result.rootId = bound.captured(2).trimmed();
                usage.bindings.push_back({bound.captured(1), bound.captured(2).trimmed()});
            }
        }
        if (files_.contains(usage.component + QStringLiteral(".qml"))) result.usages.push_back(std::move(usage));
        atRoot = false;
    }
    // Calls are gathered from the whole text, whichever object or handler they stand in.
    for (auto match = call.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const qsizetype open = found.capturedEnd() - 1;
        result.calls.push_back({found.captured(1), arguments(text.mid(open + 1, closing(text, open) - open - 1))});
    }
    return parsed_.insert_or_assign(fileName, std::move(result)).first->second;
}

// Returns undefined when the expression throws. With root id `row`, `action` set to "" and `name`
// to "x", `row.action.length > 0 ? "" : row.name` gives "x"; were `name` undefined, reading it
// would throw and the result would be undefined.
QJSValue SceneNameReader::evaluate(const QString& expression, const QString& rootId,
                                   const QHash<QString, QJSValue>& values) {
    if (evaluator_.isUndefined()) evaluator_ = engine_.evaluate(QString::fromUtf8(kEvaluator));
    QJSValue known = engine_.newObject();
    QJSValue pending = engine_.newArray();
    quint32 pendingCount = 0;
    // Undefined values are passed as names only, so that a bare use of one throws instead of
    // finding a global of the same name.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->isUndefined()) pending.setProperty(pendingCount++, it.key());
        else known.setProperty(it.key(), *it);
    }
    const QJSValue result = evaluator_.call({expression, rootId, known, pending});
    return result.isError() ? QJSValue() : result;
}

void SceneNameReader::collect(const QString& fileName, const QHash<QString, QJSValue>& given, const QString& sceneClass,
                              const QString& where, int depth, std::vector<SceneName>& names) {
    if (depth > 8) return;  // a component using itself
    const Parsed file = parsed(fileName);
    // The values the source fixes; undefined: a property whose value it does not.
    QHash<QString, QJSValue> values = given;
    // Defaults are evaluated in source order, each seeing the values fixed above it.
    for (const auto& property : file.properties) {
        // A passed value wins even when it is undefined: the user did set the property, so the
        // component's default would be the wrong answer.
        if (given.contains(property.name)) continue;
        if (property.hasValue) {
            values[property.name] = evaluate(property.value, file.rootId, values);
        } else if (property.required) {
            // A required property that nobody passed has no default to fall back on; an optional
            // string, bool or number below starts as "", false or 0, as in QML.
            values[property.name] = QJSValue();
        } else if (property.type == QLatin1String("string")) {
            values[property.name] = QString();
        } else if (property.type == QLatin1String("bool")) {
            values[property.name] = false;
        } else if (property.type == QLatin1String("int") || property.type == QLatin1String("real") ||
                   property.type == QLatin1String("double")) {
            values[property.name] = 0;
        } else {
            values[property.name] = QJSValue();
        }
    }
    // An empty name means the expression chose to name nothing, so it is dropped like an unfixed
    // one.
    auto add = [&](SceneName::Use use, const QJSValue& screen, const QJSValue& name) {
        if (!screen.isString() || !name.isString() || name.toString().isEmpty()) return;
        names.push_back({use, screen.toString(), name.toString(), where});
    };
    for (const auto& call : file.calls) {
        const auto argument = [&](int index) {
            return index < call.arguments.size() ? evaluate(call.arguments[index], file.rootId, values) : QJSValue();
        };
        // `outlet` brings its screen class as first argument; the other methods carry only a name,
        // which is counted against the scene's class.
        if (call.method == QLatin1String("outlet")) {
            add(SceneName::Use::Outlet, argument(0), argument(1));
        } else if (call.method == QLatin1String("tap")) {
            add(SceneName::Use::Tap, sceneClass, argument(0));
        } else if (QStringList{QStringLiteral("select"), QStringLiteral("selectRow"), QStringLiteral("type"),
                               QStringLiteral("zoom"), QStringLiteral("scroll"), QStringLiteral("longPress")}
                       .contains(call.method)) {
            add(SceneName::Use::Outlet, sceneClass, argument(0));
        }
    }
    for (const auto& usage : file.usages) {
        const QString component = usage.component + QStringLiteral(".qml");
        QHash<QString, QJSValue> passed;
        // Only bindings to properties the component declares are passed. Their expressions are
        // evaluated with this file's values and root id, since that is the scope they are written
        // in.
        for (const auto& property : parsed(component).properties) {
            for (const auto& binding : usage.bindings) {
                if (binding.key == property.name) passed[property.name] = evaluate(binding.value, file.rootId, values);
            }
        }
        // Each usage is followed separately, so a component used twice can yield different names,
        // or the same name twice.
        collect(component, passed, sceneClass, where + QStringLiteral(" → ") + component, depth + 1, names);
    }
}

std::vector<SceneName> SceneNameReader::namesInScene(const QString& sceneFile, const QString& screenClass) {
    std::vector<SceneName> names;
    // `screenClass` is given as a fixed value, so a call such as `Bridge.outlet(screenClass, "x")`
    // resolves. Components further down see it only if a binding passes it on.
    collect(sceneFile, {{QStringLiteral("screenClass"), screenClass}}, screenClass, sceneFile, 0, names);
    return names;
}

std::vector<std::pair<QString, QString>> SceneNameReader::comparedScreenClasses() const {
    // The pattern contains `)"`, which would end a plain raw string, hence the `re` delimiter. The
    // class lands in the first or second group depending on which side of the comparison it
    // stands.
    static const QRegularExpression compared(
        QStringLiteral(R"re(Bridge\.screen\s*[!=]==?\s*"([^"]*)"|"([^"]*)"\s*[!=]==?\s*Bridge\.screen\b)re"));
    std::vector<std::pair<QString, QString>> found;
    for (auto file = files_.begin(); file != files_.end(); ++file) {
        for (auto match = compared.globalMatch(*file); match.hasNext();) {
            const auto hit = match.next();
            found.emplace_back(hit.captured(1).isEmpty() ? hit.captured(2) : hit.captured(1), file.key());
        }
    }
    return found;
}

}  // namespace quillow::desktop::testing
