// One row of a table: a style that decides its labels, an image at the left, an accessory at the
// right, and the selection highlight. A cell with a reuse identifier goes back to its table's pool
// when it scrolls out of view and is filled again for another row.
#pragma once

#include <UIKit/UIColor.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIView.h>

#include <optional>
#include <string>

class DisclosureIndicatorView;

enum UITableViewCellStyle {
    UITableViewCellStyleDefault,
    UITableViewCellStyleValue1,
    UITableViewCellStyleValue2,
    UITableViewCellStyleSubtitle,
};

enum UITableViewCellAccessoryType {
    UITableViewCellAccessoryNone,
    UITableViewCellAccessoryDisclosureIndicator,
    UITableViewCellAccessoryDetailDisclosureButton,
    UITableViewCellAccessoryCheckmark,
};

class UITableViewCell : public UIView {
public:
    UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);

    // The value styles lay out as the subtitle style does.
    UITableViewCellStyle style() const { return style_; }
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

    // Made on first use and kept. The title (bold); the second line (grey, under the title), which
    // the default style does not have; the image at the left, centred and sized to its image.
    UILabel* textLabel();
    UILabel* detailTextLabel();
    UIImageView* imageView();

    // Only the disclosure indicator is drawn; the other kinds show nothing.
    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);

    // The highlight shows while either is set: highlighted under a finger, selected after a tap.
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelectedAnimated(selected, false); }
    // Animated, the highlight fades out on the run loop's clock.
    void setSelectedAnimated(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setHighlightedAnimated(highlighted, false); }
    void setHighlightedAnimated(bool highlighted, bool animated);
    static constexpr double deselectionFadeDuration = 0.3;
    // The highlight's colour.
    static Ref<UIColor> selectionColor();

    // The table calls it as it hands the cell out again: the highlight goes; what the cell shows
    // stays until the data source changes it.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    // A hairline at the bottom parts the cell from the next row.
    void drawRect(CGRect rect) override;
    void dumpProperties(UIViewDumpProperties& properties) const override;

protected:
    ~UITableViewCell() override;

private:
    void updateHighlight(bool animated);
    void showLabelsHighlighted(bool highlighted);

    UITableViewCellStyle style_;
    std::optional<std::string> reuseIdentifier_;
    UITableViewCellAccessoryType accessoryType_ { UITableViewCellAccessoryNone };
    bool selected_ { false };
    bool highlighted_ { false };
    // Made when first needed.
    Ref<UILabel> textLabel_;
    Ref<UILabel> detailTextLabel_;
    Ref<UIImageView> imageView_;
    Ref<UIView> selectionView_;
    // The labels' own colours while the highlight shows them white.
    Ref<UIColor> textColor_;
    Ref<UIColor> detailTextColor_;
    Ref<DisclosureIndicatorView> disclosureIndicator_;
};
