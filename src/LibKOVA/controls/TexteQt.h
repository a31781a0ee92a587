#pragma once
#include <QString>
#include <string>

// The one pair of helpers between the model's Windows-1252 texts and Qt.
QString VersQString(const std::string& Cp1252);
std::string DepuisQString(const QString& Texte);
// UTF-8 texts of the program (messages, captions).
inline QString U8(const std::string& Utf8) { return QString::fromStdString(Utf8); }
inline QString U8(const char* Utf8) { return QString::fromUtf8(Utf8); }
