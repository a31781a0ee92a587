/*
 * Converts texts between Windows-1252 bytes and QString, passing through UTF-8 both ways.
 */
#include "LibKOVA/controls/TexteQt.h"

#include "LibKOVA/core/Cp1252.h"

QString VersQString(const std::string& Cp1252) { return QString::fromStdString(Cp1252VersUtf8(Cp1252)); }

std::string DepuisQString(const QString& Texte) { return CP(Texte.toStdString()); }
