#pragma once
// The windows' one failure form: a message box with OK titled "An error occured",
// the failure's number as decimal text, one blank and its description.

#include <stdexcept>
#include <string>

namespace forms {

// A failure that a procedure of a window does not handle itself.
class Failure : public std::runtime_error {
public:
    Failure(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    int number_;
};

// The number of a failure the program did not foresee.
constexpr int UnforeseenFailure = 1000;

void ReportFailure(int number, const std::string& description);

} // namespace forms
