#pragma once

#include <QString>

class QPainter;
class QRect;

// A flat rectangular slab seen from above and in front, with a dimension
// line along its length (front edge), its width (right edge) and its
// thickness (left edge), each labelled with its text; an empty text leaves
// its line unlabelled. Drawn to fit `area`.
void DrawSlab(QPainter &painter, const QRect &area, const QString &length, const QString &width,
              const QString &thickness);

// The same slab without dimension lines, as the task drawing carries it: its
// rear top edge, right rear corner and right side's lower edge lie where the
// drawing window draws its own dimension lines when `area` is the window's
// picture box.
void DrawSlabPicture(QPainter &painter, const QRect &area);
