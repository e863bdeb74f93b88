/*
 * Checks tables that come from an interface file and the controller that runs a table. The file is
 * built in memory as nested dictionaries: each object has an id and a class name, with optional
 * settings and outlets that point to other objects by id. InterfaceFile::load turns them into
 * objects, which the tests fetch by id. The last two tests skip the file and work on the
 * controller directly.
 */
#include "TableFixtures.h"

#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/InterfaceFile.h>
#include <UIKit/UITableViewController.h>

namespace {

// The file names a class but gives no constructor arguments, so the four rows have to be fixed in
// a default constructor.
class FileSource : public RowSource {
public:
    FileSource()
        : RowSource({ 4 })
    {
    }
};

// A screen of three rows that remembers its loading and the rows tapped.
class ThreeRows : public UITableViewController {
public:
    void viewDidLoad() override { ++loads; }
    int tableViewNumberOfRowsInSection(UITableView*, int) override { return 3; }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView*, NSIndexPath*) override
    {
        // Each request makes a new cell and the pool is not used, which is enough for three rows
        // that do not scroll.
        return make<UITableViewCell>(UITableViewCellStyleSubtitle, "i");
    }
    void tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath* indexPath) override { taps.push_back(indexPath->row()); }
    int loads = 0;
    std::vector<int> taps;
};

// The class names in the dictionaries below are plain strings, and registering the classes is what
// lets the loader find them.
QUORVANE_REGISTER_CLASS(FileSource);
QUORVANE_REGISTER_CLASS(ThreeRows);

using Dictionary = PropertyList::Dictionary;
using Array = PropertyList::Array;

TEST(TableFromAnInterfaceFile, TakesItsRowHeightDataSourceAndDelegateFromTheFile)
{
    // The outlets name "rows", which comes later in the list, so objects must be connected only
    // after they can all be found. One object fills both roles.
    Dictionary table { { "id", "table" }, { "class", "UITableView" }, { "settings", Dictionary { { "rowHeight", 30 } } },
                       { "outlets", Dictionary { { "dataSource", "rows" }, { "delegate", "rows" } } } };
    Dictionary rows { { "id", "rows" }, { "class", "FileSource" } };
    std::string problem;
    auto loaded = InterfaceFile::load(Dictionary { { "objects", Array { table, rows } } }, problem);
    ASSERT_TRUE(loaded) << problem;
    // The cast gives null for a missing object as well as for one of another class, so the
    // assertion below covers both before anything is used.
    auto* view = dynamic_cast<UITableView*>(loaded->objectWithID("table"));
    auto* source = dynamic_cast<FileSource*>(loaded->objectWithID("rows"));
    ASSERT_TRUE(view && source);
    EXPECT_EQ(view->rowHeight(), 30);
    EXPECT_EQ(view->dataSource(), source);
    EXPECT_EQ(view->delegate(), source);
    EXPECT_EQ(view->numberOfRowsInSection(0), 4);
}

TEST(TableFromAnInterfaceFile, IsTheViewOfItsControllerWhichAnswersForItsRows)
{
    ManualTime time;
    Dictionary controller { { "id", "screen" }, { "class", "ThreeRows" }, { "outlets", Dictionary { { "view", "table" } } } };
    Dictionary table { { "id", "table" }, { "class", "UITableView" }, { "settings", Dictionary { { "rowHeight", 50 } } } };
    std::string problem;
    auto loaded = InterfaceFile::load(Dictionary { { "objects", Array { controller, table } } }, problem);
    ASSERT_TRUE(loaded) << problem;
    auto* screen = dynamic_cast<ThreeRows*>(loaded->objectWithID("screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isViewLoaded()) << "the view loads when it is first asked for";
    // This first request loads the view and runs viewDidLoad, which is why the count of loads is
    // read after it.
    UITableView* view = screen->tableView();
    EXPECT_EQ(view, loaded->objectWithID("table"));
    EXPECT_EQ(screen->loads, 1);
    // The file gives the table neither a data source nor a delegate, so the controller has taken
    // both roles.
    EXPECT_EQ(view->dataSource(), screen);
    EXPECT_EQ(view->delegate(), screen);
    EXPECT_EQ(view->viewController(), screen);

    auto window = UIWindow::windowWithFrame(CGRectMake(0, 0, 320, 480));
    // The file sets only the row height, so the table needs a size before it can show rows or
    // receive touches.
    view->setFrame(CGRectMake(0, 0, 320, 480));
    window->addSubview(view);
    window->makeKeyAndVisible();
    // The rows must be laid out before the touch, which needs a row to land on.
    RunLoop::main().runOneTurn();
    EXPECT_EQ(view->visibleCells().size(), 3u);
    window->injectTouch(UITouchPhaseBegan, CGPointMake(100, 120));
    window->injectTouch(UITouchPhaseEnded, CGPointMake(100, 120));
    // With rows of 50 points, y 120 lies in the third row (100 to 150), whose index is 2.
    EXPECT_EQ(screen->taps, (std::vector<int> { 2 }));
    EXPECT_EQ(screen->loads, 1);
}

TEST(TableViewController, WithoutAnInterfaceFileMakesItsOwnEmptyTable)
{
    auto controller = make<UITableViewController>();
    UITableView* table = controller->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->style(), UITableViewStylePlain);
    EXPECT_EQ(table->dataSource(), controller.get());
    EXPECT_EQ(table->delegate(), controller.get());
    // Nothing is overridden here, so the controller's own answers as data source are one section
    // with no rows.
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_GT(table->frame().size.height, 0);
}

TEST(TableViewController, KeepsADataSourceTheTableAlreadyHas)
{
    auto rows = make<RowSource>(std::vector<int> { 2 });
    auto table = make<UITableView>(CGRectMake(0, 0, 320, 200));
    table->setDataSource(rows.get());
    auto controller = make<UITableViewController>();
    // The table arrives with its data source set but no delegate. The controller fills the empty
    // role and leaves the taken one alone.
    controller->setInterfaceFileView(table.get());
    EXPECT_EQ(controller->tableView(), table.get());
    EXPECT_EQ(table->dataSource(), rows.get());
    EXPECT_EQ(table->delegate(), controller.get());
}

}
