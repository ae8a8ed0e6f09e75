/*
 * Presents a MainGrid to Qt's table views without copying it: each request for a cell or heading
 * reads the grid as it is at that moment. The model holds references to the grid and to the
 * trend-row flag, so both must outlive it. Whoever changes the grid has to call reread afterwards,
 * since the model does not notice changes by itself.
 */
#include "output/ui/grid_table_model.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "formulas/ui/qt_font.h"
#include "platform/ui/text_codec.h"

namespace zb::ui {

namespace {

// A small boxed plus or minus, as tree views draw their expanders.
QIcon expanderPicture(bool plus) {
    QPixmap p(11, 11);
    p.fill(Qt::white);
    QPainter paint(&p);
    paint.setPen(QColor(0x80, 0x80, 0x80));
    // With a one-pixel pen the outline covers pixels 0 to 10, which just fills the 11 by 11
    // picture.
    paint.drawRect(0, 0, 10, 10);
    paint.setPen(Qt::black);
    paint.drawLine(3, 5, 7, 5);
    if (plus) paint.drawLine(5, 3, 5, 7);
    return QIcon(p);
}

}  // namespace

void GridTableModel::reread() {
    // Nothing happens between the two calls because the grid has already changed; the pair only
    // makes the views drop what they know and ask again.
    beginResetModel();
    endResetModel();
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent, meaning a cell, has no rows beneath it.
    return parent.isValid() ? 0 : static_cast<int>(grid_.data.rows());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.columns.size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    int row = index.row() + 1, column = index.column() + 1;
    // GridData counts from 1. The column count comes from the column list, not from the data, so a
    // column without data yet is left blank here.
    if (!index.isValid() || row > grid_.data.rows() || column > grid_.data.columns()) return {};
    const std::string& text = grid_.data.at(row, column);
    const bool expander = trendRows_ && column == 1 && (text == "+" || text == "-");
    switch (role) {
        case Qt::DisplayRole:
            // The sign is withheld as text, since the picture from the decoration role stands in
            // for it.
            return expander ? QVariant() : QVariant(toQt(text));
        case Qt::DecorationRole: {
            if (!expander) return {};
            // Built at the first request and then shared, since a pixmap needs the running
            // application and cells are painted often.
            static const QIcon plus = expanderPicture(true), minus = expanderPicture(false);
            return text == "+" ? plus : minus;
        }
        case Qt::FontRole:
            return qtFont(grid_.NormalFont);
        case Qt::ForegroundRole: {
            // Red sits in the lowest byte: 255 is pure red and 0xFF0000 pure blue. A negative
            // value leaves the colour to the view.
            const int32_t c = grid_.columns[static_cast<size_t>(index.column())].TextColor;
            if (c < 0) return {};
            return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
        case Qt::TextAlignmentRole:
            switch (grid_.columns[static_cast<size_t>(index.column())].Align) {
                case ColumnAlign::Center:
                    return int(Qt::AlignCenter);
                case ColumnAlign::Right:
                    return int(Qt::AlignRight | Qt::AlignVCenter);
                default:
                    return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
        default:
            return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || static_cast<size_t>(section) >= grid_.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
        case Qt::DisplayRole: {
            // A carriage return in a caption starts its second line.
            QString caption = toQt(grid_.columns[static_cast<size_t>(section)].Caption).replace('\r', '\n');
            // Two-line headings break after the first word, as the fitting measures them.
            if (grid_.HeadingLines == 2) {
                // Only the first blank becomes a break: "Won Lost Pct" shows "Won" above "Lost
                // Pct". A caption without a blank stays as it is.
                int blank = caption.indexOf(' ');
                if (blank >= 0) caption[blank] = '\n';
            }
            return caption;
        }
        case Qt::FontRole:
            return qtFont(grid_.HeadingFont);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
    }
}

}  // namespace zb::ui
