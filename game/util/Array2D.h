#pragma once
// A width x height grid kept in one flat array, row after row: cell (x, y) is the
// linear index x + y * width. It is a random-access range over the linear order,
// so the array operations (shuffle, random element, ...) work on it directly.

#include <glm/vec2.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace fp::game {

template <class T>
class Array2D {
public:
  // vector<bool> hands out proxies: use its reference types so Array2D<bool> works.
  using reference = typename std::vector<T>::reference;
  using const_reference = typename std::vector<T>::const_reference;

  Array2D() = default;
  Array2D(int width, int height) {
    if (width < 0 || height < 0)
      throw std::invalid_argument("Array2D: width and height must not be negative (got " + std::to_string(width) +
                                  " x " + std::to_string(height) + ")");
    m_Width = width;
    m_Height = height;
    m_Array.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  }

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  int Length() const { return static_cast<int>(m_Array.size()); }

  // By linear index; out of range throws std::out_of_range.
  reference operator[](int index) { return m_Array[Checked(index)]; }
  const_reference operator[](int index) const { return m_Array[Checked(index)]; }
  // By cell: x + y * width. Only the linear index is checked, as for the flat array.
  reference operator()(int x, int y) { return (*this)[x + y * m_Width]; }
  const_reference operator()(int x, int y) const { return (*this)[x + y * m_Width]; }
  reference operator[](glm::ivec2 cell) { return (*this)(cell.x, cell.y); }
  const_reference operator[](glm::ivec2 cell) const { return (*this)(cell.x, cell.y); }

  auto begin() { return m_Array.begin(); }
  auto end() { return m_Array.end(); }
  auto begin() const { return m_Array.begin(); }
  auto end() const { return m_Array.end(); }
  size_t size() const { return m_Array.size(); }

private:
  size_t Checked(int index) const {
    if (index < 0 || index >= Length())
      throw std::out_of_range("Array2D: index " + std::to_string(index) + " outside 0.." +
                              std::to_string(Length() - 1));
    return static_cast<size_t>(index);
  }

  std::vector<T> m_Array;
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace fp::game
