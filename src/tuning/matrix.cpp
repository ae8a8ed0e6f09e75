/*
 * Inverts and multiplies single-precision matrices, throwing errors inside and answering 16-bit
 * codes outside. An inversion first replaces the matrix by its triangular factors, then solves for
 * one unit column at a time and writes the inverse back only at the end. Pivoting moves no
 * elements: it swaps entries in two order tables, and both the factoring and the solving read
 * through them, so solving has meaning only after decomposing has reported the matrix usable. One
 * wrapper folds internal codes and thrown error numbers into the answered code.
 */
#include "tuning/matrix.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "season/errors.h"

namespace zb {

namespace {

constexpr int kResultBounds = 195;
constexpr int kInnerBounds = 197;
constexpr int kNotSquare = 198;
constexpr int kSingular = 199;
constexpr float kPivotRatio = 0.00001f;

// Every stored intermediate stays a finite single-precision value.
float finite(float v) {
    // Catches NaN as well as infinity; a NaN would fail every comparison in the pivot search and
    // slip through unnoticed.
    if (!std::isfinite(v)) throw ZbError(err::Overflow);
    return v;
}

// One inversion: the bounds and the row and column orders through which
// every step after the pivot search reads the matrix.
class Inversion {
public:
    // The tables are sized by size(), which reads lo_ and hi_, so those two must stay declared
    // before the vectors.
    explicit Inversion(FloatMatrix& a)
        : a_(a), lo_(a.rowLo()), hi_(a.rowHi()), p_(size(), 0), q_(size(), 0), s_(size(), 0.0f) {}

    // 0, or 199 for a nearly singular matrix with the decomposition still
    // usable; `usable` false when it is not.
    int decompose(bool& usable);
    void solve(std::vector<float>& b, std::vector<float>& x) const;
    size_t size() const { return static_cast<size_t>(hi_ - lo_ + 1); }
    size_t at(int i) const { return static_cast<size_t>(i - lo_); }

private:
    // Takes positions in pivot order, not matrix indexes: el(lo_, lo_) is the first pivot wherever
    // it lies in the matrix.
    float& el(int rowPos, int colPos) { return a_(P(rowPos), Q(colPos)); }
    float el(int rowPos, int colPos) const { return a_(P(rowPos), Q(colPos)); }
    int& P(int i) { return p_[at(i)]; }
    int& Q(int i) { return q_[at(i)]; }
    int P(int i) const { return p_[at(i)]; }
    int Q(int i) const { return q_[at(i)]; }

    FloatMatrix& a_;
    int lo_, hi_;
    std::vector<int> p_, q_;
    std::vector<float> s_;  // row sums of the matrix as passed in
};

int Inversion::decompose(bool& usable) {
    usable = false;
    // Equal sizes are not enough: one index runs over rows and columns alike, so rows 1..3 with
    // columns 0..2 are refused.
    if (a_.colLo() != lo_ || a_.colHi() != hi_) return kNotSquare;
    for (int r = lo_; r <= hi_; ++r) {
        P(r) = r;
        Q(r) = r;
        float sum = 0;
        for (int c = lo_; c <= hi_; ++c) sum = finite(sum + std::fabs(a_(r, c)));
        if (sum == 0) return kSingular;
        s_[at(r)] = sum;
    }
    usable = true;
    int code = 0;
    float previous = 0;
    for (int p = lo_; p < hi_; ++p) {
        float big = 0;
        int pj = p, pk = p;
        for (int j = p; j <= hi_; ++j)
            for (int k = p; k <= hi_; ++k) {
                // Weighing by the row sum lets a small element win: 2 in the row (0, 2) has ratio
                // 1, while 10 in the row (10, 10) has 0.5. The sums stay in matrix row order,
                // hence the lookup through P.
                const float ratio = finite(std::fabs(el(j, k)) / s_[at(P(j))]);
                if (ratio > big) {
                    big = ratio;
                    pj = j;
                    pk = k;
                }
            }
        if (big == 0) {
            usable = false;
            return kSingular;
        }
        // A steep drop only marks the result and elimination goes on. With previous at 0 the first
        // step can't be marked.
        if (previous * kPivotRatio > big) code = kSingular;
        previous = big;
        if (pj != p) std::swap(P(pj), P(p));
        if (pk != p) std::swap(Q(pk), Q(p));
        const float pivot = el(p, p);
        for (int i = p + 1; i <= hi_; ++i) {
            // The negated multiplier takes the place of the element it eliminates, so solve can
            // repeat the row operations by adding.
            const float m = finite(-el(i, p) / pivot);
            el(i, p) = m;
            for (int l = p + 1; l <= hi_; ++l) el(i, l) = finite(el(p, l) * m + el(i, l));
        }
    }
    // The loop stops before the last position, which has no rows below it, so its pivot is tested
    // here.
    const float last = el(hi_, hi_);
    if (last == 0) {
        usable = false;
        return kSingular;
    }
    if (previous * kPivotRatio > std::fabs(last) / s_[at(P(hi_))]) code = kSingular;
    return code;
}

// Overwrites b with the eliminated right side, then substitutes backwards. b is indexed by matrix
// row and x by matrix column. For rows (0, 2) and (4, 0) the column order becomes 2, 1, and b =
// (1, 0) gives x = (0, 0.5).
void Inversion::solve(std::vector<float>& b, std::vector<float>& x) const {
    for (int i = lo_; i < hi_; ++i)
        for (int j = i + 1; j <= hi_; ++j) b[at(P(j))] = finite(el(j, i) * b[at(P(i))] + b[at(P(j))]);
    for (int j = hi_; j >= lo_; --j) {
        float v = b[at(P(j))];
        for (int k = j + 1; k <= hi_; ++k) v = finite(v - el(j, k) * x[at(Q(k))]);
        x[at(Q(j))] = finite(v / el(j, j));
    }
}

int invert(FloatMatrix& A) {
    Inversion inv(A);
    bool usable = false;
    const int decomposed = inv.decompose(usable);
    if (!usable) return decomposed;
    const size_t n = inv.size();
    // The inverse is gathered apart because A holds the factors until the last solve.
    std::vector<float> e(n, 0.0f), x(n, 0.0f), inverse(n * n, 0.0f);
    for (size_t j = 0; j < n; ++j) {
        e[j] = 1;
        inv.solve(e, x);
        for (size_t i = 0; i < n; ++i) inverse[i * n + j] = x[i];
        // solve changes e beyond element j, so the whole vector is cleared.
        std::fill(e.begin(), e.end(), 0.0f);
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            A(A.rowLo() + static_cast<int>(i), A.colLo() + static_cast<int>(j)) = inverse[i * n + j];
    return decomposed;
}

// C must be a different object from A and B, since its elements are written while theirs are still
// being read.
int multiply(const FloatMatrix& A, const FloatMatrix& B, FloatMatrix& C) {
    if (A.colLo() != B.rowLo() || A.colHi() != B.rowHi()) return kInnerBounds;
    if (C.rowLo() != A.rowLo() || C.rowHi() != A.rowHi() || C.colLo() != B.colLo() || C.colHi() != B.colHi())
        return kResultBounds;
    for (int i = C.rowLo(); i <= C.rowHi(); ++i)
        for (int j = C.colLo(); j <= C.colHi(); ++j) {
            float sum = 0;
            for (int k = A.colLo(); k <= A.colHi(); ++k) sum = finite(A(i, k) * B(k, j) + sum);
            C(i, j) = sum;
        }
    return 0;
}

template <class Work>
int16_t answered(Work work) {
    try {
        return matrixResultCode(work());
    } catch (const ZbError& e) {
        return matrixResultCode(e.number());
    } catch (const std::bad_alloc&) {
        return matrixResultCode(err::OutOfMemory);
    }
}

}  // namespace

FloatMatrix::FloatMatrix(int16_t rowLo, int16_t rowHi, int16_t colLo, int16_t colHi)
    : rowLo_(rowLo), rowHi_(rowHi), colLo_(colLo), colHi_(colHi) {
    // The product is taken in size_t because full 16-bit bounds give 65536 rows and columns, too
    // many elements for a 32-bit int.
    if (rowHi_ >= rowLo_ && colHi_ >= colLo_) v_.assign(static_cast<size_t>(rows()) * static_cast<size_t>(cols()), 0);
}

size_t FloatMatrix::offset(int row, int col) const {
    if (row < rowLo_ || row > rowHi_ || col < colLo_ || col > colHi_) throw ZbError(err::SubscriptOutOfRange);
    return static_cast<size_t>(row - rowLo_) * static_cast<size_t>(cols()) + static_cast<size_t>(col - colLo_);
}

int16_t matrixResultCode(int number) {
    if (number == 0) return 0;
    // 198 gives 203 mod 200 - 5 = -2, while 6 gives 11 - 5 = 6.
    return static_cast<int16_t>((number + 5) % 200 - 5);
}

int16_t MAT_Invert(FloatMatrix& A) {
    return answered([&] { return invert(A); });
}

int16_t MAT_Multiply(const FloatMatrix& A, const FloatMatrix& B, FloatMatrix& C) {
    return answered([&] { return multiply(A, B, C); });
}

}  // namespace zb
