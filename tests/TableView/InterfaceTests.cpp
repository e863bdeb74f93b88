#include "TableFixtures.h"

#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/InterfaceFile.h>

namespace {

class FileSource : public RowSource {
public:
    FileSource()
        : RowSource({ 4 })
    {
    }
};

QUORVANE_REGISTER_CLASS(FileSource);

using Dictionary = PropertyList::Dictionary;
using Array = PropertyList::Array;

TEST(TableFromAnInterfaceFile, TakesItsRowHeightDataSourceAndDelegateFromTheFile)
{
    Dictionary table { { "id", "table" }, { "class", "UITableView" }, { "settings", Dictionary { { "rowHeight", 30 } } },
                       { "outlets", Dictionary { { "dataSource", "rows" }, { "delegate", "rows" } } } };
    Dictionary rows { { "id", "rows" }, { "class", "FileSource" } };
    std::string problem;
    auto loaded = InterfaceFile::load(Dictionary { { "objects", Array { table, rows } } }, problem);
    ASSERT_TRUE(loaded) << problem;
    auto* view = dynamic_cast<UITableView*>(loaded->objectWithID("table"));
    auto* source = dynamic_cast<FileSource*>(loaded->objectWithID("rows"));
    ASSERT_TRUE(view && source);
    EXPECT_EQ(view->rowHeight(), 30);
    EXPECT_EQ(view->dataSource(), source);
    EXPECT_EQ(view->delegate(), source);
    EXPECT_EQ(view->numberOfRowsInSection(0), 4);
}

}
