// The result lists of one benchmark run: row texts and elapsed seconds, filled in row order on the
// benchmark thread and handed whole to the main thread when the run ends.
#pragma once

#include <Foundation/NSObject.h>

#include <string>
#include <vector>

class RunResults : public NSObject {
public:
    void append(std::string text, double seconds);

    const std::vector<std::string>& texts() const { return texts_; }
    const std::vector<double>& numbers() const { return numbers_; }

private:
    std::vector<std::string> texts_;
    std::vector<double> numbers_;
};
