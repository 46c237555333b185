#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

// An object's tag, interned: each distinct text is kept once for the program's life, so a tag is
// one pointer and two tags compare by it. Tags are set when scene data loads and on a few changes
// of state (a death); they are compared on every sight line and every trigger.
class TagName {
public:
    TagName() : text(&Intern({})) {}
    explicit TagName(std::string_view s) : text(&Intern(s)) {}
    TagName& operator=(std::string_view s) {
        text = &Intern(s);
        return *this;
    }

    const std::string& Text() const { return *text; }
    operator const std::string&() const { return *text; }

    friend bool operator==(const TagName& a, const TagName& b) { return a.text == b.text; }
    friend bool operator==(const TagName& a, std::string_view b) { return *a.text == b; }
    friend std::ostream& operator<<(std::ostream& out, const TagName& tag);

private:
    static const std::string& Intern(std::string_view s);
    const std::string* text;
};
