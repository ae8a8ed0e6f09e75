#pragma once
// The linear algebra of the formula wizard's regression: the inverse of a
// square matrix in place and the product of two matrices, in single
// precision on arrays that keep their own 16-bit index bounds (the first
// index the row, the second the column).
//
// Both routines answer a 16-bit code: 0 done; a failure n as
// ((n + 5) mod 200) - 5, so the internal 195 (result bounds wrong), 197
// (inner bounds differ), 198 (not square) and 199 (singular or nearly
// singular) become -5, -3, -2 and -1, while an overflow (6, also any
// value that is no longer finite) or an index outside an array (9) keep
// their own positive codes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zb {

class FloatMatrix {
public:
    FloatMatrix() = default;
    // Every element 0; an upper bound below its lower bound gives no room.
    FloatMatrix(int16_t rowLo, int16_t rowHi, int16_t colLo, int16_t colHi);
    // Rows and columns from 1.
    static FloatMatrix ones(int16_t rows, int16_t cols) { return FloatMatrix(1, rows, 1, cols); }

    int16_t rowLo() const { return rowLo_; }
    int16_t rowHi() const { return rowHi_; }
    int16_t colLo() const { return colLo_; }
    int16_t colHi() const { return colHi_; }
    int rows() const { return rowHi_ - rowLo_ + 1; }
    int cols() const { return colHi_ - colLo_ + 1; }

    // An index outside the bounds raises the subscript error (9).
    float& operator()(int row, int col) { return v_[offset(row, col)]; }
    float operator()(int row, int col) const { return v_[offset(row, col)]; }

    bool operator==(const FloatMatrix&) const = default;

private:
    size_t offset(int row, int col) const;

    int16_t rowLo_ = 1, rowHi_ = 0, colLo_ = 1, colHi_ = 0;
    std::vector<float> v_;
};

// The code a failure number is answered with.
int16_t matrixResultCode(int number);

// A holds its own inverse on 0 (Gaussian elimination with complete
// pivoting weighed by the row sums of A as passed in). -2 not square and
// -1 for a zero row leave A unchanged; -1 after a pivot below 0.00001 of
// the previous step's leaves the computed inverse; other failures leave A
// of no use.
int16_t MAT_Invert(FloatMatrix& A);

// C = A x B; C must already have A's row bounds and B's column bounds.
// -3 (A's columns are not B's rows) and -5 (C's bounds) leave C as it was.
int16_t MAT_Multiply(const FloatMatrix& A, const FloatMatrix& B, FloatMatrix& C);

}  // namespace zb
