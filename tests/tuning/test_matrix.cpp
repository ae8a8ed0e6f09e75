// The wizard's matrix routines: the inversion by complete pivoting on
// arrays with their own bounds, its failure codes and what the matrix holds
// after each, and the product.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tuning/matrix.h"

using namespace zb;

namespace {

using Rows = std::vector<std::vector<float>>;

// Both subscripts of the result start at lo: three rows with lo 0 get the bounds 0..2. The width
// comes from the first row, so the rows must be equally long.
FloatMatrix matrix(const Rows& rows, int16_t lo = 1) {
    const auto n = static_cast<int16_t>(rows.size());
    const auto m = static_cast<int16_t>(rows.empty() ? 0 : rows[0].size());
    FloatMatrix a(lo, static_cast<int16_t>(lo + n - 1), lo, static_cast<int16_t>(lo + m - 1));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) a(lo + i, lo + j) = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
    return a;
}

// Walks the matrix by its own bounds but returns rows counted from 0, so one expected table serves
// a matrix that starts at 0 and one that starts at 1.
Rows rowsOf(const FloatMatrix& a) {
    Rows r;
    for (int i = a.rowLo(); i <= a.rowHi(); ++i) {
        r.emplace_back();
        for (int j = a.colLo(); j <= a.colHi(); ++j) r.back().push_back(a(i, j));
    }
    return r;
}

// The inverse by Gauss-Jordan elimination with partial pivoting, in double.
std::vector<std::vector<double>> reference(const Rows& a) {
    const size_t n = a.size();
    // Each row holds a on the left and the identity on the right; once the left half has been
    // reduced to the identity, the right half is the inverse.
    std::vector<std::vector<double>> m(n, std::vector<double>(2 * n, 0.0));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) m[i][j] = a[i][j];
        m[i][n + i] = 1;
    }
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
        std::swap(m[p], m[c]);
        // There is no test for a zero pivot, so the input must be invertible. The random matrices
        // below are, being diagonally dominant.
        const double d = m[c][c];
        for (double& v : m[c]) v /= d;
        for (size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            // The factor is copied first because the loop overwrites m[r][c] itself when j reaches
            // c.
            const double f = m[r][c];
            for (size_t j = 0; j < 2 * n; ++j) m[r][j] -= f * m[c][j];
        }
    }
    std::vector<std::vector<double>> inv(n, std::vector<double>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) inv[i][j] = m[i][n + j];
    return inv;
}

// lo is the lower bound of both the rows and the columns, and code is the expected return value of
// MAT_Invert.
struct InversionCase {
    const char* what;
    Rows a;
    int16_t lo;
    int16_t code;
    Rows after;  // what A holds afterwards
};

}  // namespace

TEST(MatrixInvert, EdgeCasesAndWhatTheMatrixHoldsAfterwards) {
    // The next float above 1. With it the determinant of the last case is 2 - 2e, or -2^-22, which
    // gives the entries of 2^22 and 2^23 in size.
    const float e = 1.0f + std::ldexp(1.0f, -23);
    // In "both interchanges" the largest entry, 5, stands in row 2, column 3, off the diagonal, so
    // rows and columns must both be exchanged and put back afterwards. The zero row answers -1
    // like the last case, but there the matrix must still hold its input.
    const std::vector<InversionCase> cases = {
        {"1 by 1", {{4}}, 1, 0, {{0.25f}}},
        {"a zero 1 by 1", {{0}}, 1, -1, {{0}}},
        {"not square", {{1, 2, 3}, {4, 5, 6}}, 1, -2, {{1, 2, 3}, {4, 5, 6}}},
        {"a zero row", {{1, 2, 3}, {0, 0, 0}, {7, 8, 10}}, 1, -1, {{1, 2, 3}, {0, 0, 0}, {7, 8, 10}}},
        {"both interchanges",
         {{1, 1, 0}, {0, 0, 5}, {0, 2, 1}},
         1,
         0,
         {{1, 0.1f, -0.5f}, {0, -0.1f, 0.5f}, {0, 0.2f, 0}}},
        {"the same from 0",
         {{1, 1, 0}, {0, 0, 5}, {0, 2, 1}},
         0,
         0,
         {{1, 0.1f, -0.5f}, {0, -0.1f, 0.5f}, {0, 0.2f, 0}}},
        // Rows equal up to the last bit: the last pivot falls below the
        // threshold, and A holds the inverse computed all the same.
        {"nearly singular", {{1, 2}, {e, 2}}, 1, -1, {{-8388608, 8388608}, {4194304.5f, -4194304}}},
    };
    for (const InversionCase& c : cases) {
        FloatMatrix a = matrix(c.a, c.lo);
        EXPECT_EQ(MAT_Invert(a), c.code) << c.what;
        // An exact comparison of floats: a change in the order or precision of the arithmetic can
        // fail here even if the inverse is still close.
        EXPECT_EQ(rowsOf(a), c.after) << c.what;
        EXPECT_EQ(a.rowLo(), c.lo) << c.what;
    }
}

TEST(MatrixInvert, OverflowAndValuesThatAreNotFiniteAnswerSix) {
    // 3e38 is just below the largest float, about 3.4e38, so the input is finite and so is its
    // exact inverse; the 6 has to come from the working.
    FloatMatrix big = matrix({{3e38f, 3e38f}, {1, 2}});
    EXPECT_EQ(MAT_Invert(big), 6);
    FloatMatrix nan = matrix({{1, std::numeric_limits<float>::quiet_NaN()}, {0, 1}});
    EXPECT_EQ(MAT_Invert(nan), 6);
}

TEST(MatrixInvert, RandomWellConditionedMatricesMatchADoubleInverse) {
    std::mt19937 random(20211);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int trial = 0; trial < 200; ++trial) {
        // Sizes run from 1 to 8 and lower bounds from 0 to 2; as 8 and 3 share no factor, 200
        // trials meet every pairing.
        const size_t n = 1 + static_cast<size_t>(trial % 8);
        Rows a(n, std::vector<float>(n));
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) a[i][j] = value(random);
            // The n is added with the entry's own sign so that it can't cancel: with n 3, -0.5
            // becomes -3.5, while the other two entries of the row add up to 2 at most.
            a[i][i] += (a[i][i] < 0 ? -1.0f : 1.0f) * static_cast<float>(n);  // diagonally dominant
        }
        FloatMatrix m = matrix(a, static_cast<int16_t>(trial % 3));
        ASSERT_EQ(MAT_Invert(m), 0) << "trial " << trial;
        const auto want = reference(a);
        // The tolerance grows with the size and the entry: for n 4 and an entry of 0.25 it is 2e-6
        // * 4 * 1.25, or 1e-5.
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                EXPECT_NEAR(m(m.rowLo() + static_cast<int>(i), m.colLo() + static_cast<int>(j)), want[i][j],
                            2e-6 * n * (1 + std::fabs(want[i][j])))
                    << "trial " << trial << " at " << i << "," << j;
    }
}

TEST(MatrixMultiply, ProductsAndTheBoundsItRefuses) {
    const FloatMatrix a = matrix({{1, 2, 3}, {4, 5, 6}});
    const FloatMatrix b = matrix({{7, 8}, {9, 10}, {11, 12}});
    FloatMatrix c = FloatMatrix::ones(2, 2);
    EXPECT_EQ(MAT_Multiply(a, b, c), 0);
    // The first entry is 1*7 + 2*9 + 3*11 = 58.
    EXPECT_EQ(rowsOf(c), (Rows{{58, 64}, {139, 154}}));

    FloatMatrix kept = matrix({{-1, -2}, {-3, -4}});
    // The sizes fit, but these rows run 0..2 and the columns of a run 1..3. The bounds themselves
    // must agree, and a refused call must leave the target as it was.
    FloatMatrix fromZero = matrix({{7, 8}, {9, 10}, {11, 12}}, 0);
    EXPECT_EQ(MAT_Multiply(a, fromZero, kept), -3);
    EXPECT_EQ(rowsOf(kept), (Rows{{-1, -2}, {-3, -4}}));
    // Here the factors agree and the target is wrong: the product has two columns, this has three.
    FloatMatrix wide = matrix({{-1, -2, -3}, {-4, -5, -6}});
    EXPECT_EQ(MAT_Multiply(a, b, wide), -5);
    EXPECT_EQ(rowsOf(wide), (Rows{{-1, -2, -3}, {-4, -5, -6}}));
}

TEST(MatrixMultiply, RandomProductsMatchAPlainLoop) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    for (int trial = 0; trial < 50; ++trial) {
        const auto rows = static_cast<int16_t>(1 + trial % 5), inner = static_cast<int16_t>(1 + trial % 7),
                   cols = static_cast<int16_t>(1 + trial % 3);
        FloatMatrix a = FloatMatrix::ones(rows, inner), b = FloatMatrix::ones(inner, cols),
                    c = FloatMatrix::ones(rows, cols);
        for (int i = 1; i <= rows; ++i)
            for (int k = 1; k <= inner; ++k) a(i, k) = value(random);
        for (int k = 1; k <= inner; ++k)
            for (int j = 1; j <= cols; ++j) b(k, j) = value(random);
        ASSERT_EQ(MAT_Multiply(a, b, c), 0);
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= cols; ++j) {
                // Summed in float and in the order of k, because the comparison below is exact; a
                // double sum or another order could round differently.
                float sum = 0;
                for (int k = 1; k <= inner; ++k) sum += a(i, k) * b(k, j);
                EXPECT_EQ(c(i, j), sum);
            }
    }
}
