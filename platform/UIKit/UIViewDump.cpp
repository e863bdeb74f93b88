/*
 * Writes a view tree as JSON text and saves text to a file. dump() appends one object per view to
 * a shared string and calls itself for the subviews, one indent level deeper. Key order and number
 * format are fixed, so two dumps can be compared as text.
 */
#include <UIKit/UIViewDump.h>

#include <UIKit/UIView.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters;
    // UTF-8 text goes through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Four decimals, without trailing zeros: enough for points, stable to compare.
std::string number(double value)
{
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value))
        return "0";
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // The four decimals guarantee a point, which stops the trimming: 100.0000 becomes "100." and
    // then "100", and 12.5000 becomes "12.5". A tiny negative such as -0.00001 ends as "-0", which
    // is returned as "0".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string rect(CGRect r)
{
    return "[" + number(r.origin.x) + ", " + number(r.origin.y) + ", " + number(r.size.width) + ", "
        + number(r.size.height) + "]";
}

void dump(const UIView* view, std::string& out, int depth)
{
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string inner = indent + "  ";
    out += "{\n";
    out += inner + "\"class\": " + quoted(view->className()) + ",\n";
    out += inner + "\"frame\": " + rect(view->frame()) + ",\n";
    out += inner + "\"windowFrame\": " + rect(view->convertRectToView(view->bounds(), nullptr)) + ",\n";
    out += inner + "\"alpha\": " + number(view->alpha()) + ",\n";
    out += inner + "\"hidden\": " + (view->isHidden() ? "true" : "false") + ",\n";
    out += inner + "\"tag\": " + std::to_string(view->tag()) + ",\n";
    UIViewDumpProperties properties;
    view->dumpProperties(properties);
    // Each optional line ends with a comma, which is valid only because "subviews" is always
    // written after them. The extra fields come from a map, so they appear sorted by key.
    if (properties.text)
        out += inner + "\"text\": " + quoted(*properties.text) + ",\n";
    if (properties.image)
        out += inner + "\"image\": " + quoted(*properties.image) + ",\n";
    if (properties.enabled)
        out += inner + "\"enabled\": " + (*properties.enabled ? "true" : "false") + ",\n";
    for (auto& [key, value] : properties.extra)
        out += inner + quoted(key) + ": " + quoted(value) + ",\n";
    out += inner + "\"subviews\": [";
    const auto& subviews = view->subviews();
    for (size_t i = 0; i < subviews.size(); ++i) {
        out += i ? ", " : "";
        dump(subviews[i].get(), out, depth + 1);
    }
    out += "]\n" + indent + "}";
}

}

std::string UIViewDump::json(const UIView* view)
{
    std::string out;
    if (view)
        dump(view, out, 0);
    else
        out = "null";
    return out;
}

std::string UIViewDump::json(const std::vector<const UIView*>& roots)
{
    // The separator goes before every root but the first, so an empty list gives "[]" and a
    // newline.
    std::string out = "[";
    for (size_t i = 0; i < roots.size(); ++i) {
        out += i ? ", " : "";
        dump(roots[i], out, 0);
    }
    return out + "]\n";
}

bool UIViewDump::writeToPath(const std::string& text, const std::string& path)
{
    // Placed beside the target so the rename stays within one directory. A failed write returns
    // before the rename and leaves the existing target as it was.
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file << text;
        // Flushing brings buffered write errors into the stream's state while they can still be
        // reported; the inner scope then closes the file before it is renamed.
        file.flush();
        if (!file)
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
