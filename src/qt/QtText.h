// Conversions at the edge between the model's Windows-1252 bytes and Qt's UTF-16 strings.
#pragma once

#include <QString>
#include <string>

namespace qtfront {

QString ToQt(const std::string& Text);
std::string FromQt(const QString& Text);

// Multi-line texts: the model ends lines with CR LF, Qt's text widgets with LF alone. For
// display a bare CR breaks the line too; the clipboard keeps it as it is.
QString ToQtLines(const std::string& Text, bool BareCrBreaks = true);
std::string FromQtLines(const QString& Text);

// Every LF not already preceded by CR becomes CR LF; the rest of the bytes stay as they are.
std::string WithCrLf(const std::string& Text);

}  // namespace qtfront
