#pragma once
// The one place where the core's Windows-1252 text meets QString.

#include <QString>
#include <string>

namespace zb::ui {

QString toQt(const std::string& cp1252);
std::string fromQt(const QString& text);

}  // namespace zb::ui
