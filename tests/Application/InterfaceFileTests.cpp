/*
 * Checks how a property list describing objects is turned into live, connected ones. The classes
 * below are registered by name together with their settings and outlets, and small builders put
 * together the property lists that refer to them. Loading makes the objects, applies settings,
 * connects outlets and then wakes each object, which adds a line to a shared list. A mistake
 * refuses the whole file with a problem naming the place, and nothing is woken.
 */
#include "support/TemporaryDirectory.h"

#include <UIKit/InterfaceClassRegistry.h>
#include <UIKit/InterfaceFile.h>

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

// Filled by awakeFromNib in waking order. It is shared by the tests, so the fixture empties it
// before each one.
std::vector<std::string> awakenings;

// A small object graph of the file's own: a panel with values, and a holder with outlets.
class Panel : public NSObject {
public:
    void setFrame(CGRect frame) { frame_ = frame; }
    void setTitle(const std::string& title) { title_ = title; }
    void setCount(int count) { count_ = count; }
    void setShown(bool shown) { shown_ = shown; }
    void awakeFromNib() override { awakenings.push_back("Panel " + title_); }

    CGRect frame_ {};
    std::string title_;
    int count_ { 0 };
    bool shown_ { false };
};

// Adds nothing of its own, so loading one shows that settings registered for Panel are found for a
// subclass, and that an outlet for a Panel accepts it.
class FancyPanel : public Panel { };

class Holder : public NSObject {
public:
    void setPanel(Panel* panel) { panel_ = panel; }
    void setPeer(Holder* peer) { peer_ = peer; }
    // The line includes the panel's title as it is at this moment. "Holder with Hello" can only
    // appear if the panel was already connected and had its title set.
    void awakeFromNib() override { awakenings.push_back(std::string("Holder with ") + (panel_ ? panel_->title_ : "nothing")); }

    // A counted reference: the holder keeps its panel alive by itself.
    Ref<Panel> panel_;
    // A plain pointer that keeps nothing alive, so two holders can name each other without forming
    // a cycle. It is valid only while something else holds the peer.
    Holder* peer_ { nullptr };
};

// Registration makes the class name usable as the "class" of an object in a file. A name not
// registered, such as Gadget in the table of bad files, is refused as unknown.
QUORVANE_REGISTER_CLASS(Panel);
QUORVANE_REGISTER_CLASS(FancyPanel);
QUORVANE_REGISTER_CLASS(Holder);
// The second argument is the key used in the file, and the setter's parameter type decides which
// values it takes: four numbers for a CGRect, a whole number for an int, a boolean for a bool.
QUORVANE_REGISTER_SETTING(Panel, frame, setFrame);
QUORVANE_REGISTER_SETTING(Panel, title, setTitle);
QUORVANE_REGISTER_SETTING(Panel, count, setCount);
QUORVANE_REGISTER_SETTING(Panel, shown, setShown);
// An outlet's setter takes a pointer, and the target must be of that class or a subclass. Naming a
// Holder as the panel is refused.
QUORVANE_REGISTER_OUTLET(Holder, panel, setPanel);
QUORVANE_REGISTER_OUTLET(Holder, peer, setPeer);

using Dictionary = PropertyList::Dictionary;
using Array = PropertyList::Array;

// Empty settings and outlets are left out instead of written as empty dictionaries, so the tests
// also cover entries that lack those keys.
PropertyList object(const char* id, const char* className, Dictionary settings = {}, Dictionary outlets = {})
{
    Dictionary entry { { "id", id }, { "class", className } };
    if (!settings.empty())
        entry["settings"] = settings;
    if (!outlets.empty())
        entry["outlets"] = outlets;
    return entry;
}

PropertyList file(Array objects, const char* delegate = nullptr)
{
    Dictionary root { { "objects", objects } };
    // Without a delegate the key is absent, which is allowed. A delegate naming no object of the
    // file is refused.
    if (delegate)
        root["applicationDelegate"] = delegate;
    return root;
}

class InterfaceFileTest : public testing::Test {
protected:
    void SetUp() override { awakenings.clear(); }
    std::string problem_;
};

TEST_F(InterfaceFileTest, MakesTheObjectsAppliesTheirSettingsAndConnectsOutletsToLaterObjects)
{
    // The holder comes first and names two objects that follow it, so outlets can be connected
    // only after the objects have been made. The frame mixes whole numbers and a fraction, and
    // both must be taken.
    auto loaded = InterfaceFile::load(
        file({ object("holder", "Holder", {}, { { "panel", "fancy" }, { "peer", "other" } }),
                 object("fancy", "FancyPanel",
                     { { "frame", Array { 1, 2.5, 30, 40 } }, { "title", "Hello" }, { "count", 3 }, { "shown", true } }),
                 object("other", "Holder") },
            "holder"),
        problem_);
    ASSERT_TRUE(loaded) << problem_;
    ASSERT_EQ(loaded->objects().size(), 3u);

    // The casts show that each object has the class its entry names. They give null on a mismatch,
    // which the assertion catches before the pointers are used.
    auto* holder = dynamic_cast<Holder*>(loaded->objectWithID("holder"));
    auto* fancy = dynamic_cast<FancyPanel*>(loaded->objectWithID("fancy"));
    ASSERT_TRUE(holder && fancy);
    EXPECT_EQ(fancy->frame_, CGRectMake(1, 2.5, 30, 40));
    EXPECT_EQ(fancy->title_, "Hello");
    EXPECT_EQ(fancy->count_, 3);
    EXPECT_TRUE(fancy->shown_);
    EXPECT_EQ(holder->panel_.get(), fancy);
    EXPECT_EQ(holder->peer_, loaded->objectWithID("other"));
    EXPECT_EQ(loaded->applicationDelegate(), holder);
    // Every object is awake only once all of them are connected, and in file order.
    EXPECT_EQ(awakenings, (std::vector<std::string> { "Holder with Hello", "Panel Hello", "Holder with nothing" }));
}

TEST_F(InterfaceFileTest, TheFileHoldsItsObjects)
{
    Ref<NSObject> kept;
    {
        auto loaded = InterfaceFile::load(file({ object("panel", "Panel") }), problem_);
        ASSERT_TRUE(loaded) << problem_;
        kept = loaded->objectWithID("panel");
        // One count is the loaded file's and one is kept's. When the file goes at the end of the
        // block its count goes too, leaving 1.
        EXPECT_EQ(kept->retainCount(), 2u);
    }
    EXPECT_EQ(kept->retainCount(), 1u);
}

TEST_F(InterfaceFileTest, AnythingWrongRefusesTheFileAndSaysWhere)
{
    struct Case {
        const char* what;
        PropertyList contents;
        std::string problem;
    };
    // Objects without a usable id are named by position, counted from 0: in the "no id" case the
    // first entry is fine and the second is reported as object 1. Objects with an id are named by
    // it.
    const Case cases[] = {
        { "not a dictionary", Array {}, "the file is not a dictionary with an array of objects" },
        { "no objects", Dictionary { { "objects", "none" } }, "the file is not a dictionary with an array of objects" },
        { "no class", file({ Dictionary { { "id", "a" } } }), "object 0 has no string id and class" },
        { "no id", file({ object("a", "Panel"), Dictionary { { "class", "Panel" } } }), "object 1 has no string id and class" },
        { "twice", file({ object("a", "Panel"), object("a", "Holder") }), "object 'a': appears twice" },
        { "unknown class", file({ object("a", "Gadget") }), "object 'a': unknown class 'Gadget'" },
        { "unknown setting", file({ object("a", "Panel", { { "colour", "red" } }) }), "object 'a': Panel has no setting 'colour'" },
        { "setting of another class", file({ object("a", "Holder", { { "title", "x" } }) }), "object 'a': Holder has no setting 'title'" },
        { "wrong type", file({ object("a", "Panel", { { "frame", Array { 1, 2, 3 } } }) }),
            "object 'a': setting 'frame' of Panel takes an array of four numbers [x, y, width, height]" },
        { "fraction for a count", file({ object("a", "Panel", { { "count", 1.5 } }) }), "object 'a': setting 'count' of Panel takes a whole number" },
        { "text for a flag", file({ object("a", "Panel", { { "shown", "YES" } }) }), "object 'a': setting 'shown' of Panel takes a boolean" },
        { "settings not a dictionary", PropertyList(Dictionary { { "objects", Array { Dictionary { { "id", "a" }, { "class", "Panel" }, { "settings", 1 } } } } }),
            "object 'a': settings is not a dictionary" },
        { "unknown outlet", file({ object("a", "Holder", {}, { { "window", "a" } }) }), "object 'a': Holder has no outlet 'window'" },
        { "missing target", file({ object("a", "Holder", {}, { { "panel", "b" } }) }), "object 'a': outlet 'panel' names no object of the file" },
        { "target of the wrong class", file({ object("a", "Holder", {}, { { "panel", "a" } }) }),
            "object 'a': outlet 'panel' of Holder cannot hold a Holder" },
        { "missing delegate", file({ object("a", "Panel") }, "b"), "applicationDelegate names no object of the file" },
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        // A fresh string for each case, so a text left by the case before cannot satisfy the
        // comparison.
        std::string problem;
        EXPECT_FALSE(InterfaceFile::load(bad.contents, problem));
        EXPECT_EQ(problem, bad.problem);
    }
    EXPECT_TRUE(awakenings.empty()) << "a refused file wakes nothing";
}

TEST_F(InterfaceFileTest, LoadsAnXMLFileAndNamesTheFileInItsProblems)
{
    TemporaryDirectory directory;
    std::string path = directory.file("MainWindow.plist");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the file is loaded.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>objects</key><array>
    <dict><key>id</key><string>panel</string><key>class</key><string>Panel</string>
      <key>settings</key><dict><key>title</key><string>From a file</string>
        <key>frame</key><array><integer>0</integer><integer>0</integer><real>320</real><real>44.5</real></array></dict></dict>
  </array>
</dict></plist>)";
    auto loaded = InterfaceFile::loadFile(path, problem_);
    ASSERT_TRUE(loaded) << problem_;
    auto* panel = dynamic_cast<Panel*>(loaded->objectWithID("panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title_, "From a file");
    EXPECT_EQ(panel->frame_, CGRectMake(0, 0, 320, 44.5));

    // Opening the path again replaces the old contents. This is a readable property list with the
    // wrong shape, so it gets the problem about its structure, while the missing file below gets
    // the one about reading.
    std::ofstream(path) << "<plist><array/></plist>";
    EXPECT_FALSE(InterfaceFile::loadFile(path, problem_));
    EXPECT_EQ(problem_, path + ": the file is not a dictionary with an array of objects");
    EXPECT_FALSE(InterfaceFile::loadFile(directory.file("missing.plist"), problem_));
    EXPECT_EQ(problem_, directory.file("missing.plist") + ": not a readable property list");
}

}
