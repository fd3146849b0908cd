/*
 * Arranges children in a grid of equal cells. The two input passes turn the child count and
 * constraint into requested sizes, and the setters mark the layout dirty only on a real change.
 * SetLayoutHorizontal gives children their size, then SetLayoutVertical works out columns and
 * rows, aligns the occupied block in the rect and places each child. The horizontal passes come
 * first, because the vertical ones read the rect's width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICodecs.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace fp {

void GridLayoutGroup::SetStartCorner(GridCorner v) {
  if (v != m_StartCorner) m_StartCorner = v, SetDirty();
}
void GridLayoutGroup::SetStartAxis(GridAxis v) {
  if (v != m_StartAxis) m_StartAxis = v, SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 v) {
  if (v != m_CellSize) m_CellSize = v, SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
  if (v != m_Spacing) m_Spacing = v, SetDirty();
}
void GridLayoutGroup::SetConstraint(GridConstraint v) {
  if (v != m_Constraint) m_Constraint = v, SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int v) {
  // Clamped before the comparison, so setting 0 when the count is already 1 changes nothing.
  v = std::max(1, v);
  if (v != m_ConstraintCount) m_ConstraintCount = v, SetDirty();
}

namespace {
// Rounds up so a part-filled row still counts: 7 children in 3 columns need 3 rows.
int CeilDiv(int n, int d) { return d > 0 ? (n + d - 1) / d : n; }

// How many cells of `cell` + `spacing` fit in `inner` (the rect less padding); at least 1.
int Fit(float inner, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  // n cells have only n - 1 gaps, so one extra spacing is added to the space: 320 wide with cells
  // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float error from losing a cell that
  // fits exactly.
  return std::max(1, int(std::floor((inner + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = int(rectChildren_.size());
  int minColumns = 0, preferredColumns = 0;
  if (m_Constraint == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = m_ConstraintCount;
  } else if (m_Constraint == GridConstraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, m_ConstraintCount);
  } else {
    minColumns = 1;
    // The smallest square that holds all children: 10 children prefer 4 columns.
    preferredColumns = int(std::ceil(std::sqrt(double(n))));
  }
  float pad = float(m_Padding.horizontal());
  // Each column brings a spacing, so the one after the last is taken off: padding 20 and 3 columns
  // of 100 with spacing 10 give 20 + 330 - 10 = 340.
  SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * float(minColumns) - m_Spacing.x,
                        pad + (m_CellSize.x + m_Spacing.x) * float(preferredColumns) - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = int(rectChildren_.size());
  int minRows = 0;
  if (m_Constraint == GridConstraint::FixedColumnCount) {
    minRows = CeilDiv(n, m_ConstraintCount);
  } else if (m_Constraint == GridConstraint::FixedRowCount) {
    minRows = m_ConstraintCount;
  } else {
    RectTransform* rt = rectTransform();
    // Row count depends on the width the rect has now, so the horizontal layout must already be
    // applied.
    float width = rt ? rt->rect().width : 0;
    int columns = Fit(width - float(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
    minRows = CeilDiv(n, columns);
  }
  float h = float(m_Padding.vertical()) + (m_CellSize.y + m_Spacing.y) * float(minRows) - m_Spacing.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes first; positions need both axes and come with the vertical pass.
  for (RectTransform* child : rectChildren_) {
    // Position 0 is temporary; SetLayoutVertical sets the position on both axes.
    SetChildAlongAxis(child, 0, 0, m_CellSize.x);
    SetChildAlongAxis(child, 1, 0, m_CellSize.y);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  int n = int(rectChildren_.size());
  // With no children the clamps below would have an upper bound under their lower one, which
  // std::clamp does not allow.
  if (n == 0) return;
  float width = rt->rect().width, height = rt->rect().height;
  int columns = 1, rows = 1;
  if (m_Constraint == GridConstraint::FixedColumnCount) {
    columns = m_ConstraintCount;
    rows = CeilDiv(n, columns);
  } else if (m_Constraint == GridConstraint::FixedRowCount) {
    rows = m_ConstraintCount;
    columns = CeilDiv(n, rows);
  } else {
    columns = Fit(width - float(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
    rows = Fit(height - float(m_Padding.vertical()), m_CellSize.y, m_Spacing.y);
  }
  // The corner value holds two flags: odd values start at the right, values from 2 up start at the
  // bottom.
  int cornerX = int(m_StartCorner) % 2, cornerY = int(m_StartCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (m_StartAxis == GridAxis::Horizontal) {
    perMainAxis = columns;
    // Counts only cells in use, so alignment acts on the visible block: 2 children in 4 fixed
    // columns make a block 2 wide, not 4.
    actualX = std::clamp(columns, 1, n);
    actualY = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = rows;
    actualY = std::clamp(rows, 1, n);
    actualX = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
  }
  Vector2 required{float(actualX) * m_CellSize.x + float(actualX - 1) * m_Spacing.x,
                   float(actualY) * m_CellSize.y + float(actualY - 1) * m_Spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x, y;
    // With 3 per row, child 4 lands at column 1, row 1; with a vertical axis the two swap roles.
    if (m_StartAxis == GridAxis::Horizontal) x = i % perMainAxis, y = i / perMainAxis;
    else x = i / perMainAxis, y = i % perMainAxis;
    // Mirrors the index within the used block: with 3 columns, column 0 becomes 2 when starting
    // from the right.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    // The step includes the spacing: start 10, cell 100, spacing 5 puts column 2 at 220.
    SetChildAlongAxis(rectChildren_[size_t(i)], 0, start.x + (m_CellSize.x + m_Spacing.x) * float(x), m_CellSize.x);
    SetChildAlongAxis(rectChildren_[size_t(i)], 1, start.y + (m_CellSize.y + m_Spacing.y) * float(y), m_CellSize.y);
  }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("m_StartCorner", &GridLayoutGroup::m_StartCorner)
      .Field("m_StartAxis", &GridLayoutGroup::m_StartAxis)
      .Field("m_CellSize", &GridLayoutGroup::m_CellSize)
      .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
      .Field("m_Constraint", &GridLayoutGroup::m_Constraint)
      .Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
}

}  // namespace fp
