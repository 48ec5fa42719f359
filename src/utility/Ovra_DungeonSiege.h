// The unit Ovra_DungeonSiege: block text, the tool's one text format (formatting it and taking its
// blocks apart, with the small text helpers it needs), and whole-file reading and writing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string RepeatString(std::int32_t Count, const std::string& Text);
// Cuts the first piece off Text at Delimiter. The view form does not copy the rest of the text,
// so a reader walking a long text line by line stays linear.
bool SplitFirst(std::string_view& Text, std::string_view Delimiter, std::string& Head);
bool SplitFirst(std::string& Text, const std::string& Delimiter, std::string& Head);
bool EndsWith(const std::string& Text, const std::string& Suffix);

// The next line of Text, cut off at its LF; False when Text is empty.
bool NextLine(std::string_view& Text, std::string_view& Line);

std::string FormatBlockText(const std::string& Source, const std::string& LineEnd,
                            const std::string& IndentUnit);
std::string ExtractBlock(std::string_view& Text, const std::string& LineEnd);
std::string ExtractBlock(std::string& Text, const std::string& LineEnd);
// ExtractBlock with LF, without copying: the body's lines as they stand in Text. A block whose
// closing line is missing may end without the LF of its last line, which ExtractBlock would add;
// LastLineEndMissing then says so.
std::string_view ExtractBlockView(std::string_view& Text, bool& LastLineEndMissing);

// A line that re-flowing gives back as it is wherever it stands outside double quotes and
// comments: it ends only at its end (after ; ] { or } outside quotes and comments, or at the end
// of a comment), it leaves no double quote open for the lines after it, and it does not begin
// with a space, which the re-flow drops after a line end. A text each of whose lines stands alone
// and that ends with LF (or is empty) is its own normal form.
bool StandsAlone(std::string_view Line);
bool EachLineStandsAlone(std::string_view Text);

// FormatBlockText fed piece by piece: the result is what FormatBlockText gives for the pieces
// joined, so that a writer need not join them first and re-flow the whole again.
class BlockTextFormatter {
public:
    BlockTextFormatter(std::string LineEnd, std::string IndentUnit);
    void Reserve(std::size_t Bytes) { FResult.reserve(Bytes); }
    void Append(std::string_view Source);
    // What Append gives for Text with an LF after its last line, when every line of Text stands
    // alone (with BracesPaired also only when its "{" and "}" lines pair up) and the text so far
    // ends outside double quotes and comments: the lines are copied whole behind the indentation of
    // their level. Otherwise nothing is appended and the result is False.
    bool AppendStandingLines(std::string_view Text, bool BracesPaired = false);

    // A point of the result to go back to. What follows may take back one indent unit before it
    // (a closing brace does), which the mark keeps.
    struct Mark {
        std::size_t Size;
        std::string Tail;
        int Level;
        bool InQuotes, InComment, AfterSlash;
    };
    Mark Position() const;
    void Restore(const Mark& At);

    const std::string& Result() const { return FResult; }
    std::string Take() { return std::move(FResult); }

private:
    // Lays out the line of the source that begins at P (up to its LF or End) when it stands alone;
    // the text so far must end outside quotes and comments. With LineEndAfter the source counts as
    // ending with an LF. Gives where the next line begins, or null, appending nothing, when the
    // line is left to be read character by character. OpenBraceLines, when given, counts the "{"
    // lines less the "}" lines, and a count below 0 gives null too.
    const char* CopyStandingLine(const char* P, const char* End, bool LineEndAfter, int* OpenBraceLines);
    void AppendLevelIndentation();
    bool EndsWithUnit(const std::string& Unit) const;

    const std::string FLineEnd, FIndentUnit;
    // Units made only of TAB, CR and LF, which are never copied from a source: no text of a line
    // can then end with a unit, and lines may be copied whole.
    const bool FLineCharUnits;
    std::string FResult;
    int FLevel = 0;
    bool FInQuotes = false, FInComment = false;
    bool FAfterSlash = false;  // the source character before was "/": one more opens a comment
    std::string FIndentation;  // the line end and the indentation of FIndentationLevel
    int FIndentationLevel = -1;
};

std::string LoadStringFromFile(const std::string& FileName);
void SaveStringToFile(const std::string& Text, const std::string& FileName);
