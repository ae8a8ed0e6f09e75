#pragma once
// The print surface on a QPrinter: twips become printer dots, texts are
// placed by their top edge, fonts follow the FontSettings entries.

#include <QFont>
#include <QPainter>

#include "output/print_surface.h"

class QPrinter;

namespace zb::ui {

class QtPrintSurface final : public PrintSurface {
public:
    explicit QtPrintSurface(QPrinter& printer);
    ~QtPrintSurface() override;

    // Starts the document; false when the printer will not take one.
    bool begin(std::string& error);

    double pageWidth() const override;
    double pageHeight() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    void setFont(const FontEntry& font) override;
    double textWidth(const std::string& text) override;
    double textHeight(const std::string& text) override;
    void drawText(double x, double y, const std::string& text) override;
    void drawLine(double x1, double y1, double x2, double y2, int dots) override;
    void drawPicture(const PrintPicture& picture, double x, double y, double width, double height) override;
    void newPage() override;
    bool finish(std::string& error) override;
    void abort() override;

private:
    double dots(double twips) const;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    double twipsPerDot_;
};

}  // namespace zb::ui
