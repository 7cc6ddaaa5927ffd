// The list models scenes draw from: each is checked by Qt's model tester while
// its content changes (reloaded unchanged, rows inserted, removed, moved,
// everything dropped), and tells its views exactly the rows that changed.
#include "DesktopAppFixture.h"
#include "app/qt/ScreenListModel.h"
#include "app/qt/TableRowListModel.h"

#include <QAbstractItemModelTester>

#include <utility>

namespace quillow::desktop {
namespace {

using Tester = QAbstractItemModelTester;

// What a model tells its views, one line a signal ("insert 1-2").
class SignalLog {
public:
    explicit SignalLog(QAbstractItemModel& model) {
        // Both ends are included, as in Qt's signals: a single row 2 reads "2-2".
        const auto range = [](int first, int last) { return QString::number(first) + '-' + QString::number(last); };
        // The connections have context_ as their receiver, so they end when the log is destroyed
        // and no lambda runs on a dead log.
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted, &context_,
            [this, range](const QModelIndex&, int first, int last) { lines_ << "insert " + range(first, last); });
        QObject::connect(
            &model, &QAbstractItemModel::rowsRemoved, &context_,
            [this, range](const QModelIndex&, int first, int last) { lines_ << "remove " + range(first, last); });
        // Moves, resets and layout changes are logged without rows. No step below expects one, so
        // a model that fell back on a reset would fail the comparison.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context_,
                         [this](const QModelIndex&, int, int, const QModelIndex&, int) { lines_ << "move"; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context_,
                         [this, range](const QModelIndex& from, const QModelIndex& to) {
                             lines_ << "change " + range(from.row(), to.row());
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context_, [this] { lines_ << "reset"; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &context_, [this] { lines_ << "layout"; });
    }
    // Taking the lines also empties the log, so each call returns only what was sent since the one
    // before.
    QStringList take() { return std::exchange(lines_, {}); }

private:
    QObject context_;
    QStringList lines_;
};

QStringList column(const QAbstractItemModel& model, int role) {
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) values << model.data(model.index(row, 0), role).toString();
    return values;
}

TEST(ListModels, TheScreenListChangesOnlyWhatFollowsTheCommonStart) {
    ScreenListModel model;
    // In Fatal mode a broken model rule ends the test program at the signal that broke it. The
    // tester is attached while the model is empty, so it follows every change from the first row
    // on.
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    SignalLog log(model);
    const QString boot = QStringLiteral("BootController"), welcome = QStringLiteral("WelcomeViewController"),
                  tabs = QStringLiteral("UITabBarController"), detail = QStringLiteral("PlantDetailViewController"),
                  credits = QStringLiteral("ImageCreditsViewController");
    // The steps run in order on one model, so the signals expected in a step depend on the screens
    // the step before left. Adding or moving a step changes what the next one should send.
    struct Step {
        QStringList screens;
        QStringList signalsSent;
    };
    // Only the common start is kept. From boot, tabs, detail, credits to boot, detail, tabs,
    // credits just row 0 matches, so rows 1-3 are removed and inserted again, although credits
    // stays last.
    const Step steps[] = {
        {{boot}, {"insert 0-0"}},
        {{boot}, {}},  // the same screens again
        {{boot, welcome}, {"insert 1-1"}},
        {{boot, tabs}, {"remove 1-1", "insert 1-1"}},
        {{boot, tabs, detail, credits}, {"insert 2-3"}},
        {{boot, detail, tabs, credits}, {"remove 1-3", "insert 1-3"}},
        {{boot, detail}, {"remove 2-3"}},
        {{}, {"remove 0-1"}},
        {{credits, detail}, {"insert 0-1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screens.join(' ').toStdString());
        model.setScreens(step.screens);
        // The signals are compared in order too: on a replacement the removal has to come before
        // the insertion.
        EXPECT_EQ(log.take(), step.signalsSent);
        EXPECT_EQ(column(model, ScreenListModel::ScreenClassRole), step.screens);
        EXPECT_EQ(model.screens(), step.screens);
    }
}

platform::TableSectionFields section(const std::string& title, const std::vector<std::string>& texts) {
    platform::TableSectionFields fields{title, {}};
    // The label repeats the row's text so that the cell map can be checked against it. The light
    // value is the same in every row and so never causes a change of its own.
    for (const auto& text : texts) fields.rows.push_back({text, {{"label", text}, {"light", 2.0}}});
    return fields;
}

// Each row as "title section.row text", from the sections themselves.
QStringList described(const std::vector<platform::TableSectionFields>& sections) {
    QStringList rows;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (std::size_t r = 0; r < sections[s].rows.size(); ++r) {
            // The second row of a first section A reads "A 0.1 Areca". The overload for the model
            // builds the same form from its roles, so the two lists can be compared directly.
            rows << QStringLiteral("%1 %2.%3 %4")
                        .arg(QString::fromStdString(sections[s].title))
                        .arg(s)
                        .arg(r)
                        .arg(QString::fromStdString(sections[s].rows[r].text));
        }
    }
    return rows;
}

QStringList described(const TableRowListModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row, 0);
        const QString text = at.data(TableRowListModel::TextRole).toString();
        // The cell map is checked while the rows are read, so a row whose text was updated but
        // whose cell was left stale fails here.
        EXPECT_EQ(at.data(TableRowListModel::CellRole).toMap().value(QStringLiteral("label")).toString(), text);
        rows << QStringLiteral("%1 %2.%3 %4")
                    .arg(at.data(TableRowListModel::SectionRole).toString())
                    .arg(at.data(TableRowListModel::SectionIndexRole).toInt())
                    .arg(at.data(TableRowListModel::RowIndexRole).toInt())
                    .arg(text);
    }
    return rows;
}

TEST(ListModels, TheTableRowsChangeRowByRowAndGrowOrShrinkAtTheEnd) {
    TableRowListModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    SignalLog log(model);
    // sectionStarts holds the flat row at which each section begins.
    struct Step {
        std::vector<platform::TableSectionFields> sections;
        QStringList signalsSent;
        std::vector<int> sectionStarts;
    };
    // Rows are compared by position. When Agave comes in after Aloe, row 1 turns from Areca to
    // Agave and row 2 from Begonia to Areca, and row 3 is new: "change 1-2", "insert 3-3". When
    // the list shrinks, the surplus rows go first and the rest is compared after that. An empty
    // section starts where the next one does, hence the starts 0 and 0.
    const Step steps[] = {
        {{section("A", {"Aloe", "Areca"}), section("B", {"Basil"})}, {"insert 0-2"}, {0, 2}},
        {{section("A", {"Aloe", "Areca"}), section("B", {"Basil"})}, {}, {0, 2}},  // reloaded unchanged
        {{section("A", {"Aloe", "Areca"}), section("B", {"Begonia"})}, {"change 2-2"}, {0, 2}},
        {{section("A", {"Aloe", "Agave", "Areca"}), section("B", {"Begonia"})}, {"change 1-2", "insert 3-3"}, {0, 3}},
        // A search keeps one plant.
        {{section("A", {"Agave"})}, {"remove 1-3", "change 0-0"}, {0}},
        // Rows moved between sections, and sections swapped.
        {{section("B", {"Begonia"}), section("A", {"Agave", "Aloe"})}, {"change 0-0", "insert 1-2"}, {0, 1}},
        {{section("A", {"Agave", "Aloe"}), section("B", {"Begonia"})}, {"change 0-2"}, {0, 2}},
        {{section("A", {}), section("B", {"Begonia"})}, {"remove 1-2", "change 0-0"}, {0, 0}},
        {{}, {"remove 0-0"}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(described(step.sections).join(", ").toStdString());
        model.setSections(step.sections);
        EXPECT_EQ(log.take(), step.signalsSent);
        // The section and row numbers are part of the text, so a row that kept its words but moved
        // to another section must have been updated as well.
        EXPECT_EQ(described(model), described(step.sections));
        QStringList titles;
        for (const auto& s : step.sections) titles << QString::fromStdString(s.title);
        EXPECT_EQ(model.sectionTitles(), titles);
        for (std::size_t s = 0; s < step.sectionStarts.size(); ++s) {
            EXPECT_EQ(model.firstRowOfSection(static_cast<int>(s)), step.sectionStarts[s]) << s;
        }
        // The number just past the last section has no first row and gives -1. In the last step,
        // with no sections left, this asks for section 0.
        EXPECT_EQ(model.firstRowOfSection(static_cast<int>(step.sectionStarts.size())), -1);
    }
}

// A row's values reach a delegate by name and type, the selected row is
// marked, and selecting another changes just the two rows concerned.
TEST(ListModels, TableRowsNameTheirCellsValuesAndMarkTheSelectedRow) {
    TableRowListModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    // "text" and "index" are taken by the model and by QML's delegates: they stay in the cell map.
    model.setCellFields({"title", "lightClass", "history", "text", "index", "title"});
    // Of the six names given three remain, in the order they were first given; the second "title"
    // is dropped as a duplicate.
    EXPECT_EQ(model.cellFields(), (QStringList{"title", "lightClass", "history"}));
    QHash<QByteArray, int> roles;
    // The map is turned round to look roles up by name, as a delegate does. It is read after
    // setCellFields, because the cell fields add their names to it. A name used twice would
    // overwrite an entry here, so that is checked first.
    const auto names = model.roleNames();
    for (auto it = names.begin(); it != names.end(); ++it) {
        EXPECT_FALSE(roles.contains(it.value())) << it.value().toStdString() << " named twice";
        roles.insert(it.value(), it.key());
    }
    // Each cell has a "text" value that differs from the row's own text, so the check below can
    // tell which of the two the "text" role returns.
    const auto row = [](std::string title, int lightClass, platform::NumberSeries history) {
        return platform::TableRowFields{
            title,
            {{"title", title}, {"lightClass", lightClass}, {"history", history}, {"text", std::string("cell text")}}};
    };
    const std::vector<platform::TableSectionFields> sections{
        {"Readings", {row("09:00", 3, {120.0, std::nullopt, 95.0}), row("08:00", 1, {})}}};
    SignalLog log(model);
    // The path is section 0, row 1, so the 08:00 row arrives already selected and the insertion is
    // the only signal.
    model.setSections(sections, platform::IndexPath{0, 1});
    EXPECT_EQ(log.take(), QStringList{"insert 0-1"});

    struct Expected {
        QString title;
        int lightClass;
        QVariantList history;
        bool selected;
    };
    const auto check = [&](const std::vector<Expected>& rows) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            SCOPED_TRACE(r);
            const QModelIndex at = model.index(r, 0);
            const Expected& e = rows[static_cast<std::size_t>(r)];
            EXPECT_EQ(at.data(roles.value("title")).toString(), e.title);
            const QVariant lightClass = at.data(roles.value("lightClass"));
            // The number must arrive as an int and not merely convert to one, since toInt would
            // also accept a string.
            EXPECT_EQ(lightClass.typeId(), QMetaType::Int);
            EXPECT_EQ(lightClass.toInt(), e.lightClass);
            const QVariantList history = at.data(roles.value("history")).toList();
            // A failed ASSERT leaves only this lambda, but that is enough to keep the loop below
            // from indexing past the end of the shorter list.
            ASSERT_EQ(history.size(), e.history.size());
            for (int day = 0; day < history.size(); ++day) {
                // A missing reading has to stay a null entry in its place; dropping it would shift
                // the later values, and a 0 would pass for a reading.
                EXPECT_EQ(history[day].isNull(), e.history[day].isNull()) << day;
                if (!e.history[day].isNull()) {
                    EXPECT_EQ(history[day].toDouble(), e.history[day].toDouble()) << day;
                }
            }
            EXPECT_EQ(at.data(roles.value("selected")).toBool(), e.selected);
            EXPECT_EQ(at.data(roles.value("text")).toString(), e.title) << "the row's own text";
        }
    };
    const QVariant gap = QVariant::fromValue(nullptr);
    check({{"09:00", 3, {120.0, gap, 95.0}, false}, {"08:00", 1, {}, true}});

    model.setSections(sections, platform::IndexPath{0, 0});
    // The mark moves from row 1 to row 0. The two rows are neighbours, so one signal covers both.
    EXPECT_EQ(log.take(), QStringList{"change 0-1"});
    check({{"09:00", 3, {120.0, gap, 95.0}, true}, {"08:00", 1, {}, false}});
    model.setSections(sections, std::nullopt);
    // Clearing the selection touches only the row that had it, and clearing it once more sends
    // nothing.
    EXPECT_EQ(log.take(), QStringList{"change 0-0"});
    model.setSections(sections, std::nullopt);
    EXPECT_EQ(log.take(), QStringList{});
}

// The same models in the running app, while a user searches, filters, opens a
// plant and goes back: the tester stops the test at the first signal that
// does not fit the model's rows.
class ListModelsInTheApp : public testing::DesktopAppFixture {};

TEST_F(ListModelsInTheApp, StayConsistentThroughASessionOfChanges) {
    startApp();
    ScreenBridge& bridge = app->bridge();
    // The testers here watch the app's own models, each attached as soon as its model can be
    // reached, and they stay on until the test ends.
    Tester screensTester(bridge.stackModel(), Tester::FailureReportingMode::Fatal);
    toMeasurement();
    ASSERT_TRUE(bridge.selectTab(1));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("plantList")); }));
    OutletObject* table = bridge.outlet(QStringLiteral("MyTableViewController"), QStringLiteral("tableView"));
    ASSERT_NE(table, nullptr);
    // The reference is kept for the whole session, so the table has to go on using this same model
    // through searches and changes of screen.
    TableRowListModel& rows = *table->tableModel();
    Tester rowsTester(&rows, Tester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 133; }));
    // Each tab has its own stack, found by the tab's root screen. It starts with that root alone,
    // grows to 2 when a plant opens and returns to 1 on going back.
    const QString root = bridge.tabRoots().value(1);
    ScreenListModel* stack = bridge.navigationStack(root);
    ASSERT_NE(stack, nullptr);
    Tester stackTester(stack, Tester::FailureReportingMode::Fatal);
    ASSERT_EQ(stack->rowCount(), 1);

    // Typing narrows the list, a new word changes the rows kept.
    ASSERT_TRUE(bridge.search(QStringLiteral("fi")));
    // The second search follows without waiting for the first, as in quick typing; only the result
    // of the last word is awaited.
    ASSERT_TRUE(bridge.search(QStringLiteral("ficus")));
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 5; }));
    ASSERT_TRUE(bridge.search(QStringLiteral("palm")));
    // Ruling out 5 and 133 rows shows that the list has left both the ficus result and the full
    // list.
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() > 0 && rows.rowCount() != 5 && rows.rowCount() < 133; }));
    ASSERT_TRUE(bridge.cancelSearch());
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 133; }));
    // This scope leaves no rows, so the model is emptied completely and then filled again from
    // nothing.
    ASSERT_TRUE(bridge.scope(1));
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 0; }));
    ASSERT_TRUE(bridge.scope(0));
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 133; }));

    ASSERT_TRUE(bridge.selectRow(QStringLiteral("tableView"), 0, 0));
    ASSERT_TRUE(waitFor([&] { return stack->rowCount() == 2; }));
    app->settle();
    ASSERT_TRUE(bridge.back());
    ASSERT_TRUE(waitFor([&] { return stack->rowCount() == 1; }));
    app->settle();
    ASSERT_TRUE(bridge.selectTab(0));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    // After all the changes the model must still list the same screens as the bridge itself.
    EXPECT_EQ(bridge.stackModel()->screens(), bridge.stack());
}

}  // namespace
}  // namespace quillow::desktop
