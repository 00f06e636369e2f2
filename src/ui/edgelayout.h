// EdgeLayout: children that keep their widths, held at the left or right edge of their parent.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLayout>
#include <QList>

namespace kelvra {

// Lays out children as the window descriptions align them to a side: each
// takes the whole height inside its parent's frame and keeps the width it was
// added with. Left ones follow each other from the left edge, right ones from
// the right edge, each in the order added. When the parent is too narrow for
// them all they overlap rather than shrink, and nothing asks the parent for a
// least width.
class EdgeLayout final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EdgeLayout)

public:
    enum class Edge { Left, Right };

    explicit EdgeLayout(QWidget* parent);
    ~EdgeLayout() override;

    void addWidget(QWidget* widget, Edge edge);

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    [[nodiscard]] QLayoutItem* takeAt(int index) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Edge edge;
        int width;
    };
    QList<Entry> FEntries;
};

} // namespace kelvra
