#include "nonograms/NonogramLineSolver.h"

bool CLineSolver::Narrow(const std::vector<SLineRun>& runs, std::vector<CellMask>& cells) {
    const int n = int(cells.size());
    const int m = int(runs.size());
    const int stride = n + 1;

    m_emptyBad.assign(stride, 0);
    for (int p = 0; p < n; ++p)
        m_emptyBad[p + 1] = m_emptyBad[p] + ((cells[p] & kEmptyBit) ? 0 : 1);
    m_runBad.assign(std::size_t(m) * stride, 0);
    for (int i = 0; i < m; ++i) {
        const CellMask bit = ColorBit(runs[i].slot);
        int* bad = &m_runBad[std::size_t(i) * stride];
        for (int p = 0; p < n; ++p)
            bad[p + 1] = bad[p] + ((cells[p] & bit) ? 0 : 1);
    }

    auto allowEmpty = [&](int p) { return (cells[p] & kEmptyBit) != 0; };
    auto emptyRange = [&](int a, int b) { return m_emptyBad[b] - m_emptyBad[a] == 0; };
    auto canRun = [&](int i, int s) {
        const int e = s + runs[i].length;
        if (s < 0 || e > n)
            return false;
        const int* bad = &m_runBad[std::size_t(i) * stride];
        return bad[e] - bad[s] == 0;
    };
    auto front = [&](int i, int p) -> char& { return m_front[std::size_t(i) * stride + p]; };
    auto back = [&](int i, int p) -> char& { return m_back[std::size_t(i) * stride + p]; };
    auto sameColorAsPrevious = [&](int j) { return j >= 1 && runs[j - 1].slot == runs[j].slot; };
    auto sameColorAsNext = [&](int j) { return j + 1 < m && runs[j + 1].slot == runs[j].slot; };
    // Runs before run j fit in front of a start at s, with the gap a same-coloured run needs.
    auto prefixFits = [&](int j, int s) -> bool {
        if (sameColorAsPrevious(j))
            return s >= 1 && allowEmpty(s - 1) && front(j, s - 1);
        return front(j, s);
    };
    auto suffixFits = [&](int j, int e) -> bool {
        if (sameColorAsNext(j))
            return e < n && allowEmpty(e) && back(j + 1, e + 1);
        return back(j + 1, e);
    };

    m_front.assign(std::size_t(m + 1) * stride, 0);
    m_back.assign(std::size_t(m + 1) * stride, 0);
    for (int p = 0; p <= n; ++p)
        front(0, p) = emptyRange(0, p);
    for (int i = 1; i <= m; ++i)
        for (int p = 0; p <= n; ++p) {
            bool fits = p > 0 && front(i, p - 1) && allowEmpty(p - 1);
            if (!fits) {
                const int s = p - runs[i - 1].length;
                fits = canRun(i - 1, s) && prefixFits(i - 1, s);
            }
            front(i, p) = fits;
        }
    if (!front(m, n))
        return false;

    for (int p = 0; p <= n; ++p)
        back(m, p) = emptyRange(p, n);
    for (int i = m - 1; i >= 0; --i)
        for (int p = n; p >= 0; --p) {
            bool fits = p < n && allowEmpty(p) && back(i, p + 1);
            if (!fits)
                fits = canRun(i, p) && suffixFits(i, p + runs[i].length);
            back(i, p) = fits;
        }

    m_out.assign(n, 0);
    for (int p = 0; p < n; ++p) {
        if (!allowEmpty(p))
            continue;
        for (int i = 0; i <= m; ++i)
            if (front(i, p) && back(i, p + 1)) {
                m_out[p] |= kEmptyBit;
                break;
            }
    }
    for (int i = 0; i < m; ++i) {
        const int length = runs[i].length;
        m_cover.assign(stride, 0);
        for (int s = 0; s + length <= n; ++s)
            if (canRun(i, s) && prefixFits(i, s) && suffixFits(i, s + length)) {
                ++m_cover[s];
                --m_cover[s + length];
            }
        const CellMask bit = ColorBit(runs[i].slot);
        int covered = 0;
        for (int p = 0; p < n; ++p) {
            covered += m_cover[p];
            if (covered > 0)
                m_out[p] |= bit;
        }
    }
    for (int p = 0; p < n; ++p)
        if (m_out[p] == 0)
            return false;
    cells = m_out;
    return true;
}
