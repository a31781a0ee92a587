#pragma once
#include <string>
#include <string_view>

class QTextDocument;

// Rich texts (letters, invoice footers, mail bodies) are kept on disk as RTF
// bytes. Qt reads no RTF: this reader and writer map the subset the program
// produces to and from a QTextDocument: fonts, sizes, bold, italic,
// underline, strike-out, text colour, paragraph alignment, paragraphs and
// line breaks, tabs, Windows-1252 text with \'xx escapes and \uN for the
// characters beyond that code page. Everything else of the format (pictures,
// tables, style sheets, document information...) is skipped.
//
// What EcrireRTF writes, read back by LireRTF and written again, gives the
// same bytes. The output is lines each ended by CR LF, so that it survives
// being kept as its lines.

// Replaces the content of the document by the text. Bytes that do not
// start with "{\rtf" are plain Windows-1252 text, one paragraph per line.
// The \deff font of the text becomes the document's default family. Answers
// false when the RTF is damaged (groups not balanced, nesting deeper than the
// reader follows); what could be read is then in the document. Never raises,
// whatever the bytes: nesting, table sizes and numbers are bounded.
bool LireRTF(std::string_view Octets, QTextDocument& Document);

// The document as RTF bytes (ASCII only).
std::string EcrireRTF(const QTextDocument& Document);

// True when the bytes are RTF (they start with "{\rtf").
bool EstRTF(std::string_view Octets);
