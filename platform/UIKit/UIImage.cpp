/*
 * Loads pictures from the bundle or from bytes and draws them through cairo, whole or in nine
 * slices. Named images go through a locked cache, and failed lookups are not stored in it. Drawing
 * cuts each axis into one or three pieces on its own, then paints every column and row
 * combination. Stretchable copies share the surface by reference count and differ only in their
 * caps.
 */
#include <UIKit/UIImage.h>

#include <Foundation/NSBundle.h>
#include <UIKit/ImageDecoder.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace {

// The lock guards the map. Keys are file names after the extension is added, so "box" and
// "box.png" share an entry.
struct NamedCache {
    std::mutex lock;
    std::map<std::string, Ref<UIImage>> images;
};

NamedCache& namedCache()
{
    // Allocated and never freed, so it stays usable while other statics are destroyed at exit.
    static NamedCache* cache = new NamedCache;
    return *cache;
}

std::string withPNGExtension(const std::string& name)
{
    // A dot anywhere in the name counts as an extension: "box" becomes "box.png", while "box.gif"
    // is left as it is.
    return name.find('.') == std::string::npos ? name + ".png" : name;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One axis of a nine-slice draw: up to three pieces of the source (cap, middle, cap) and where each
// lands in the destination.
struct Slice {
    double sourceStart, sourceLength, targetStart, targetLength;
};

// Returns how many entries of slices it filled, 1 or 3; the rest stay unset and must not be read.
int slicesAlong(int sourceLength, int startCap, double targetStart, double targetLength, Slice slices[3])
{
    // No cap, or one that leaves no middle pixel: that direction scales whole.
    if (startCap <= 0 || startCap >= sourceLength) {
        slices[0] = { 0, double(sourceLength), targetStart, targetLength };
        return 1;
    }
    // One pixel is left between the caps to stretch. A source of 21 with a start cap of 10 has an
    // end cap of 10, and over a target of 100 the pieces take 10, 80 and 10.
    int endCap = sourceLength - startCap - 1;
    double caps = startCap + endCap;
    // A target narrower than both caps squeezes them in proportion and leaves no middle.
    double squeeze = targetLength < caps ? targetLength / caps : 1.0;
    // With those caps and a target of 10, squeeze is 10 / 20 = 0.5, so the caps take 5 each and
    // the middle gets 0.
    double start = startCap * squeeze, end = endCap * squeeze;
    slices[0] = { 0, double(startCap), targetStart, start };
    slices[1] = { double(startCap), 1, targetStart + start, targetLength - start - end };
    slices[2] = { double(sourceLength - endCap), double(endCap), targetStart + targetLength - end, end };
    return 3;
}

void drawSlice(cairo_t* cairo, cairo_surface_t* surface, const Slice& x, const Slice& y)
{
    // Skips squeezed-out middles and end caps of zero pixels, which also keeps the divisions below
    // away from zero.
    if (x.sourceLength <= 0 || y.sourceLength <= 0 || x.targetLength <= 0 || y.targetLength <= 0)
        return;
    // Each piece samples only its own pixels, so a stretched middle never bleeds into its caps.
    cairo_surface_t* piece
        = cairo_surface_create_for_rectangle(surface, x.sourceStart, y.sourceStart, x.sourceLength, y.sourceLength);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(piece);
    // Repeats the edge pixels outward, so filtering at a piece's border does not blend in
    // transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t matrix;
    // A pattern matrix maps from the destination back to the source, hence source over target. For
    // one pixel stretched over 80 units from x = 10, x = 10 maps to 0 and x = 90 to 1.
    cairo_matrix_init_scale(&matrix, x.sourceLength / x.targetLength, y.sourceLength / y.targetLength);
    cairo_matrix_translate(&matrix, -x.targetStart, -y.targetStart);
    cairo_pattern_set_matrix(pattern, &matrix);
    // The save and restore pair confines the clip to this piece; without it the next piece would
    // be clipped to this one as well.
    cairo_save(cairo);
    cairo_rectangle(cairo, x.targetStart, y.targetStart, x.targetLength, y.targetLength);
    cairo_clip(cairo);
    cairo_set_source(cairo, pattern);
    cairo_paint(cairo);
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(piece);
}

}

UIImage::UIImage(cairo_surface_t* surface, std::string name)
    : surface_(surface)
    , name_(std::move(name))
{
}

UIImage::~UIImage()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

Ref<UIImage> UIImage::imageNamed(const std::string& name)
{
    std::string fileName = withPNGExtension(name);
    NamedCache& cache = namedCache();
    // Held through the read and decode, so two threads asking for the same new name get one object
    // instead of decoding twice.
    std::lock_guard guard(cache.lock);
    if (auto found = cache.images.find(fileName); found != cache.images.end())
        return found->second;
    std::optional<std::string> path = NSBundle::mainBundle()->pathForResourceOfType(fileName, "");
    // Nothing is cached on failure, here or after decoding, so a later call tries again.
    if (!path)
        return nullptr;
    std::vector<uint8_t> bytes = readFile(*path);
    cairo_surface_t* surface = ImageDecoder::decode(bytes);
    if (!surface)
        return nullptr;
    auto image = make<UIImage>(surface, fileName);
    cache.images.emplace(fileName, image);
    return image;
}

Ref<UIImage> UIImage::imageWithData(std::span<const uint8_t> data)
{
    cairo_surface_t* surface = ImageDecoder::decode(data);
    if (!surface)
        return nullptr;
    return make<UIImage>(surface);
}

void UIImage::flushNamedCache()
{
    NamedCache& cache = namedCache();
    std::lock_guard guard(cache.lock);
    // Drops only the cache's own references: images held elsewhere live on, and the next lookup of
    // a name makes a new object.
    cache.images.clear();
}

CGSize UIImage::size() const
{
    if (!surface_)
        return CGSizeZero;
    return CGSizeMake(cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_));
}

Ref<UIImage> UIImage::stretchableImageWithLeftCapWidthTopCapHeight(int leftCapWidth, int topCapHeight) const
{
    if (!surface_)
        return nullptr;
    // The added reference belongs to the copy and is dropped by its destructor, so either image
    // may go first.
    auto image = make<UIImage>(cairo_surface_reference(surface_), name_);
    // Negative caps become 0. Caps too large for the picture are stored as given, and slicesAlong
    // then scales that direction whole.
    image->leftCap_ = std::max(leftCapWidth, 0);
    image->topCap_ = std::max(topCapHeight, 0);
    return image;
}

void UIImage::drawInRect(CGContextRef context, CGRect rect) const
{
    if (!surface_ || !context || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    // The axes are independent: caps in both directions give nine pieces, in one direction three,
    // and in neither a single scaled picture.
    Slice columns[3], rows[3];
    int columnCount = slicesAlong(cairo_image_surface_get_width(surface_), leftCap_, rect.origin.x, rect.size.width,
                                  columns);
    int rowCount = slicesAlong(cairo_image_surface_get_height(surface_), topCap_, rect.origin.y, rect.size.height,
                               rows);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column)
            drawSlice(context->cairo(), surface_, columns[column], rows[row]);
    }
}
