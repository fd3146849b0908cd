#pragma once
// Children in cells of `cellSize`, `spacing` apart, filling rows first
// (startAxis Horizontal) or columns first from `startCorner`. `constraint`:
// Flexible fits as many columns (rows) as the rect's width (height) holds;
// FixedColumnCount / FixedRowCount use `constraintCount`. The block of cells is
// placed in the rect by the child alignment. As a layout element it asks for the
// width of its columns (Flexible: at least one, preferably a square's worth) and
// the height of the rows that width needs.

#include "engine/ui/LayoutGroup.h"

namespace fp {

enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public LayoutGroup {
  FP_OBJECT(GridLayoutGroup, LayoutGroup)
public:
  GridCorner startCorner() const { return m_StartCorner; }
  GridAxis startAxis() const { return m_StartAxis; }
  Vector2 cellSize() const { return m_CellSize; }
  Vector2 spacing() const { return m_Spacing; }
  GridConstraint constraint() const { return m_Constraint; }
  int constraintCount() const { return m_ConstraintCount; }
  void SetStartCorner(GridCorner v);
  void SetStartAxis(GridAxis v);
  void SetCellSize(Vector2 v);
  void SetSpacing(Vector2 v);
  void SetConstraint(GridConstraint v);
  // At least 1.
  void SetConstraintCount(int v);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

private:
  GridCorner m_StartCorner = GridCorner::UpperLeft;
  GridAxis m_StartAxis = GridAxis::Horizontal;
  Vector2 m_CellSize{100, 100};
  Vector2 m_Spacing{0, 0};
  GridConstraint m_Constraint = GridConstraint::Flexible;
  int m_ConstraintCount = 2;
};

}  // namespace fp
