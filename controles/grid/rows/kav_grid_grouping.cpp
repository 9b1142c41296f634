// TKavStringGrid: row grouping. Group sorts the rows on a column, puts a header row (a node)
// before each run of equal values and, with Summary, a summary row after it, then takes the
// column out of the grid; UnGroup puts it back. SubGroup splits each group again on a further
// column, whose values move into the sub-group headers; SubUnGroup moves them back. Each
// group's value is kept with its header row (a sub-group's with its node), so that what a
// calculation or an edit writes into a header never becomes the rows' value. The group
// column's state and the sub-group column are kept apart, so that UnGroup restores the right
// column. Headers and summaries go in with one pass over the rows.
#include "controles/grid/kav_grid.h"

#include "controles/grid/grid_statistics.h"

#include "controles/grid/cell_properties.h"

#include <algorithm>
#include <cmath>

void TKavStringGrid::TKeptValues::Keep(TKavStringGrid& G, int ACol, int First, int Last) {
    for (int r = First; r <= Last; ++r) {
        if (G.nodeCount_ > 0 && G.IsGroupRow(r)) continue;
        const AnsiString& v = G.CellText(TRealCol(ACol), r);
        // Rows of one value mostly follow each other: one copy of the value serves them.
        if (Values.empty() || Values.back() != v) Values.push_back(v);
        Rows.emplace_back(G.GetRowId(r).Value(), static_cast<uint32_t>(Values.size() - 1));
    }
    std::sort(Rows.begin(), Rows.end());
}

const AnsiString* TKavStringGrid::TKeptValues::Find(TGridRowId Id) const {
    const auto it = std::lower_bound(Rows.begin(), Rows.end(), std::make_pair(Id.Value(), 0u));
    return it != Rows.end() && it->first == Id.Value() ? &Values[it->second] : nullptr;
}

void TKavStringGrid::TKeptValues::Set(TGridRowId Id, const AnsiString& Value) {
    if (Values.empty() || Values.back() != Value) Values.push_back(Value);
    const auto index = static_cast<uint32_t>(Values.size() - 1);
    const auto it = std::lower_bound(Rows.begin(), Rows.end(), std::make_pair(Id.Value(), 0u));
    if (it != Rows.end() && it->first == Id.Value())
        it->second = index;
    else
        Rows.insert(it, std::make_pair(Id.Value(), index));
}

void TKavStringGrid::KeepMovedKeys(int Source, int Target) {
    if (groupColumn_ < 0 && subGroupColumn_ < 0) return;
    // The keys the source row stands under: its own, or (a row added since) its group's.
    AnsiString group, sub;
    bool inGroup = false, inSub = false;
    const int real = RemapRowInv(Source);
    for (int i = real; i >= GetFixedRows() && !(inGroup && inSub); --i) {
        const TCellGraphic* n = NodeOfReal(i);
        if (!n || NodeLastReal(i, *n) < real) continue;
        const TGridItem* item = HiddenItemAt(i);
        const TGridRowId id = item ? item->GetRowId() : GetRowId(RemapRow(i));
        if (const auto h = groupHeaders_.find(id.Value()); !inGroup && h != groupHeaders_.end()) {
            group = h->second;
            inGroup = true;
        } else if (!inSub && subGroupColumn_ >= 0 && n->CellMin == subGroupColumn_) {
            sub = n->CellCaption;
            inSub = true;
        }
    }
    const TGridRowId from = GetRowId(Source), to = GetRowId(Target);
    if (const AnsiString* own = groupValues_.Find(from))
        groupValues_.Set(to, AnsiString(*own));
    else if (inGroup)
        groupValues_.Set(to, group);
    if (const AnsiString* own = subGroupValues_.Find(from))
        subGroupValues_.Set(to, AnsiString(*own));
    else if (inSub)
        subGroupValues_.Set(to, sub);
}

bool TKavStringGrid::IsGroupRow(int ARow) {
    if (IsSummary(ARow)) return true;
    const TCellGraphic* n = NodeGraphic(ARow);
    return n && (n->CellMin >= 0 || groupHeaders_.contains(GetRowId(ARow).Value()));
}

void TKavStringGrid::InsertRowsAt(const std::vector<int>& At) {
    if (At.empty()) return;
    // What is kept by a row's place follows each insertion on its own.
    if (HasRowPlaceState()) {
        for (int a : At)
            InsertRows(a, 1);
        return;
    }
    const int n = GetRowCount();
    const int k = static_cast<int>(At.size());
    const std::vector<TMergedBlock> blocks = MergedBlocks();
    SetRowCountEx(n + k);
    // The new rows, empty at the end, move to their places; the others keep their order.
    const int first = At.front();
    std::vector<int> from;
    from.reserve(static_cast<size_t>(n + k - first));
    int old = first, j = 0;
    for (int d = first; d < n + k; ++d)
        from.push_back(j < k && At[j] == d ? n + j++ : old++);
    PermuteRows(first, from);
    // The merged blocks are laid again, each new row between two of a block's rows joining it.
    if (!blocks.empty()) {
        std::vector<TGridRowId> added;
        for (int a : At)
            added.push_back(GetRowId(a));
        Remerge(blocks, added);
    }
    FireCellsChanged(0, first, GetColCount() - 1, n + k - 1);
    CellControlsUpdate();
}

void TKavStringGrid::RemoveRowList(const std::vector<int>& Rows) {
    if (Rows.empty()) return;
    if (HasRowPlaceState() || static_cast<int>(Rows.size()) >= GetRowCount()) {
        for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
            IRemoveRows(*it, 1, true);
        return;
    }
    const int n = GetRowCount();
    const std::vector<TMergedBlock> blocks = MergedBlocks();
    if (nodeCount_ != 0) {
        std::vector<int> reals;
        reals.reserve(Rows.size());
        for (int r : Rows)
            reals.push_back(RemapRowInv(r));
        ShortenRunsOver(reals);
    }
    for (int r : Rows) {
        ForgetNodesOf(r, 1);
        ClearPropRect(0, r, GetStoreColCount() - 1, r);
    }
    // The rows that stay move up together; the removed ones go to the end and are dropped.
    const int first = Rows.front();
    std::vector<int> from;
    from.reserve(static_cast<size_t>(n - first));
    size_t k = 0;
    for (int d = first; d < n; ++d) {
        if (k < Rows.size() && Rows[k] == d)
            ++k;
        else
            from.push_back(d);
    }
    from.insert(from.end(), Rows.begin(), Rows.end());
    PermuteRows(first, from);
    for (int d = n - static_cast<int>(Rows.size()); d < n; ++d)
        for (int c = 0, cols = GetStoreColCount(); c < cols; ++c)
            if (!CellText(TRealCol(c), d).IsEmpty()) SetCells(c, d, AnsiString());
    SetRowCountEx(n - static_cast<int>(Rows.size()));
    // The merged blocks lose the rows that left, and are laid again over those that stay.
    Remerge(blocks);
    if (GetRow() >= GetRowCount() - fixedFooters_ && GetRowCount() - fixedFooters_ > GetFixedRows())
        SetRowEx(GetRowCount() - fixedFooters_ - 1);
    FireCellsChanged(0, first, GetColCount() - 1, n - 1);
    CellControlsUpdate();
}

void TKavStringGrid::StyleGroupRow(int ARow, int FromCol, bool Header) {
    const TGrouping* o = grouping_.get();
    const bool merge = Header ? o->GetMergeHeader() : o->GetMergeSummary();
    const TColor colors[3] = {Header ? o->GetHeaderColor() : o->GetSummaryColor(),
                              Header ? o->GetHeaderColorTo() : o->GetSummaryColorTo(),
                              Header ? o->GetHeaderTextColor() : o->GetSummaryTextColor()};
    // FromCol is the real column of the header text: the block reaches from it to the last
    // column, hidden ones taking no room in it.
    const int total = TotalColCount();
    if (merge && FromCol < total) {
        if (total - FromCol > 1) MergeCells(FromCol, ARow, total - FromCol, 1);
        if (colors[0] != clNone)
            SetColors(FromCol, ARow, static_cast<TColor>(ColorToRGB(colors[0])));
        if (colors[1] != clNone)
            SetColorsTo(FromCol, ARow, static_cast<TColor>(ColorToRGB(colors[1])));
        if (colors[2] != clNone)
            SetFontColors(FromCol, ARow, static_cast<TColor>(ColorToRGB(colors[2])));
        return;
    }
    if (colors[0] != clNone) SetRowColor(ARow, static_cast<TColor>(ColorToRGB(colors[0])));
    if (colors[1] != clNone) SetRowColorTo(ARow, static_cast<TColor>(ColorToRGB(colors[1])));
    if (colors[2] != clNone) SetRowFontColor(ARow, static_cast<TColor>(ColorToRGB(colors[2])));
}

void TKavStringGrid::SetGroupColumn(int Value) {
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

void TKavStringGrid::Group(int ColIndex) {
    // The nodes live in column 0, and the grouped column leaves the grid: column 0 is never
    // grouped (nor put back by UnGroup), as SetGroupColumn refuses it.
    if (ColIndex < std::max(GetFixedCols(), 1) || ColIndex >= TotalColCount()) return;
    // An open edit ends first, into its own cell: rows and columns come, go and move under
    // it, and the current cell goes to the first row at the end, which a cell that lands in
    // the nodes' column could not leave. A refused value leaves the cell as it was.
    EndOpenEdit();
    if (groupColumn_ >= 0) {
        // The column is named as the grid stands grouped: the grouped column, coming back
        // before it, moves it one place on.
        const int back = std::min(groupColumn_, TotalColCount());
        UnGroup();
        if (ColIndex >= back) ++ColIndex;
    }
    BeginUpdate();
    // Groups close by hiding their rows: rows hidden before come back to be grouped too,
    // the ones the filter hides only while the groups are made.
    if (NumHiddenRows() > 0 || nodeCount_ > 0) ExpandAll();
    const auto filtered = ShowEveryRow();
    const int g = ColIndex;
    groupColumn_ = g;
    groupWidth_ = GetAllColWidths(g);
    groupHidden_ = IsHiddenColumn(g);
    groupHeader_.clear();
    for (int r = 0; r < GetFixedRows(); ++r)
        groupHeader_.push_back(GetCells(g, r));
    groupFooter_.clear();
    for (int r = std::max(GetFixedRows(), GetRowCount() - fixedFooters_); r < GetRowCount(); ++r)
        groupFooter_.push_back(GetCells(g, r));
    if (sortSettings_->GetAutoSortForGrouping()) {
        sortSettings_->SetColumn(g);
        QSort();
    }
    // The runs of equal values; leading rows without a value stay in no group. A node's
    // run stays whole in the group of its node row: a group starts at a row outside the
    // runs, or at a top node row (every row is shown here).
    const int first = GetFixedRows(), last = LastNormalRow();
    groupValues_.Clear();
    groupValues_.Keep(*this, g, first, last);
    std::vector<int> starts;
    std::vector<AnsiString> values;
    const AnsiString* prev = nullptr;
    for (int r = first, runEnd = -1; r <= last; ++r) {
        PrefetchStoreRow(r + 16); // the sorted rows lie scattered in memory
        if (r <= runEnd) continue;
        if (const TCellGraphic* n = nodeCount_ > 0 ? NodeGraphic(r) : nullptr)
            runEnd = NodeLastReal(r, *n);
        const AnsiString& v = CellText(TRealCol(g), r);
        if (prev ? v != *prev : !v.IsEmpty()) {
            starts.push_back(r);
            values.push_back(v);
        }
        prev = &v;
    }
    // A merged block that a header would part is split: its rows now lie in different groups
    // (or some in none).
    if (hasMerges_)
        for (int b : starts)
            for (int c = 0, cols = TotalColCount(); b > first && c < cols; ++c)
                if (IsMergedCell(c, b))
                    if (const TPoint base = BaseCell(c, b); base.y < b) SplitCells(base.x, base.y);
    const bool summary = grouping_->GetSummary();
    // Where the headers (and summaries) stand once inserted.
    std::vector<int> at, headers, spans;
    for (size_t i = 0, shift = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : last + 1;
        headers.push_back(starts[i] + static_cast<int>(shift));
        spans.push_back(end - starts[i] + 1);
        at.push_back(headers.back());
        ++shift;
        if (summary) {
            at.push_back(end + static_cast<int>(shift));
            ++shift;
        }
    }
    InsertRowsAt(at);
    for (size_t i = 0; i < headers.size(); ++i) {
        AddNode(RealRowIndex(headers[i]), spans[i]);
        // The group's value is kept with its header row (and shown in its node): UnGroup
        // gives it back to the rows, whatever the header's cells or node hold by then.
        if (TCellGraphic* n = NodeGraphic(headers[i])) n->CellCaption = values[i];
        groupHeaders_.emplace(GetRowId(headers[i]).Value(), values[i]);
        if (summary) AddSummary(RealRowIndex(headers[i] + spans[i]));
    }
    RemoveCols(g, 1);
    // The header text goes to shown column 1 (the one after it before the group column
    // left, when that was shown column 1), whatever columns are hidden before it.
    const int textCol = GetColCount() > 1 ? ToReal(TShownCol(1)).Value() : TotalColCount();
    for (size_t i = 0; i < headers.size(); ++i) {
        if (textCol < TotalColCount()) SetCells(textCol, headers[i], values[i]);
        StyleGroupRow(headers[i], textCol, true);
        if (summary) StyleGroupRow(headers[i] + spans[i], textCol, false);
    }
    HideAgain(filtered, hrFilter);
    if (GetFixedRows() < GetRowCount()) SetRowEx(GetFixedRows());
    EndUpdate();
}

void TKavStringGrid::UnGroup() {
    if (groupColumn_ < 0) return;
    EndOpenEdit(); // as Group's: the header rows the editor may stand on go
    if (subGroupColumn_ >= 0) SubUnGroup(subGroupColumn_);
    BeginUpdate();
    ExpandAll();
    // The rows the filter hides take their values back too, and stay hidden.
    const auto filtered = ShowEveryRow();
    // With columns removed meanwhile the group's place may lie past the last column: the
    // column comes back last.
    const int g = std::min(groupColumn_, TotalColCount());
    InsertCols(g, 1);
    SetAllColWidths(g, groupWidth_);
    // Each fixed row and each footer row gets its own text back.
    const int titles = std::min(GetFixedRows(), static_cast<int>(groupHeader_.size()));
    for (int r = 0; r < titles; ++r)
        SetCells(g, r, groupHeader_[static_cast<size_t>(r)]);
    if (titles > 0 && g < columnHeaders_->GetCount()) {
        // The header list holds the title again (quietly: the other titles stand as they
        // are), so that the next change of a header keeps it.
        const TNotifyEvent changed = columnHeaders_->OnChange;
        columnHeaders_->OnChange = nullptr;
        columnHeaders_->SetStrings(g, groupHeader_.front());
        columnHeaders_->OnChange = changed;
    }
    const int footers = std::min({fixedFooters_, static_cast<int>(groupFooter_.size()),
                                  GetRowCount() - GetFixedRows()});
    for (int i = 0; i < footers; ++i)
        SetCells(g, GetRowCount() - footers + i,
                 groupFooter_[groupFooter_.size() - static_cast<size_t>(footers - i)]);
    // Each plain row takes its own value back (a row added since, its group's); headers and
    // summaries go in one pass, and the rows of each group go a level up. Nodes made
    // otherwise stay, as rows of their groups; a header whose node was taken away stays
    // too, as a row of its own group.
    std::vector<int> drop;
    AnsiString text;
    for (int r = GetFixedRows(), last = LastNormalRow(); r <= last; ++r) {
        const TCellGraphic* n = NodeGraphic(r);
        const auto header = groupHeaders_.find(GetRowId(r).Value());
        if (header != groupHeaders_.end()) text = header->second;
        if (n && header != groupHeaders_.end()) {
            const int real = RemapRowInv(r);
            AddNodeLevels(real, NodeLastReal(real, *n), -1);
            // Its run let go here: the removal finds a plain row.
            FreeCellGraphic(0, r);
            if (nodeCount_ > 0) --nodeCount_;
            drop.push_back(r);
        } else if (IsSummary(r)) {
            drop.push_back(r);
        } else {
            const AnsiString* own = groupValues_.Find(GetRowId(r));
            SetCells(g, r, own ? *own : text);
        }
    }
    RemoveRowList(drop);
    groupHeaders_.clear();
    groupValues_.Clear();
    groupColumn_ = -1;
    // A column hidden when it was grouped comes back hidden, with its values.
    if (groupHidden_) HideColumn(g);
    HideAgain(filtered, hrFilter);
    EndUpdate();
}

void TKavStringGrid::UngroupForLoad() {
    ForgetChanges();
    // The filter goes first: the rows it hid (and the fixed rows it took with them) come
    // back, so the load replaces every old record and none of them returns afterwards.
    SetFilterActive(false);
    if (groupColumn_ >= 0)
        UnGroup();
    else if (subGroupColumn_ >= 0)
        SubUnGroup(subGroupColumn_);
    if (nodeCount_ > 0) ExpandAll();
}

void TKavStringGrid::SubGroup(int ColIndex) {
    if (ColIndex < GetFixedCols() || ColIndex >= TotalColCount()) return;
    EndOpenEdit(); // as Group's: header rows come among the rows and the cells are read
    if (subGroupColumn_ >= 0) SubUnGroup(subGroupColumn_);
    BeginUpdate();
    ExpandAll();
    // The rows the filter hides are grouped too, and stay hidden.
    const auto filtered = ShowEveryRow();
    const int s = ColIndex;
    subGroupColumn_ = s;
    subGroupValues_.Clear();
    subGroupValues_.Keep(*this, s, GetFixedRows(), LastNormalRow());
    // The header text goes to the first shown column after the subgroup's column.
    int c1 = s + 1;
    while (c1 < TotalColCount() && IsHiddenColumn(c1))
        ++c1;
    // Each run of plain rows with one value, at one level (inside one node's run), gets a
    // header inside its group.
    int r = GetFixedRows();
    while (r <= LastNormalRow()) {
        if (IsNode(r) || IsSummary(r)) {
            ++r;
            continue;
        }
        const AnsiString value = CellText(TRealCol(s), r);
        const int level = GetRowLevel(r);
        int e = r + 1;
        while (e <= LastNormalRow() && !IsNode(e) && !IsSummary(e) && GetRowLevel(e) == level &&
               CellText(TRealCol(s), e) == value)
            ++e;
        InsertChildRow(RealRowIndex(r), 0);
        AddNode(RealRowIndex(r), e - r + 1);
        if (TCellGraphic* g = NodeGraphic(r)) {
            g->CellMin = s;
            g->CellCaption = value;
        }
        if (c1 < TotalColCount()) SetCells(c1, r, value);
        StyleGroupRow(r, std::min(c1, TotalColCount() - 1), true);
        for (int k = r + 1; k <= e; ++k)
            SetCells(s, k, AnsiString());
        r = e + 1;
    }
    HideAgain(filtered, hrFilter);
    if (GetFixedRows() < GetRowCount()) SetRowEx(GetFixedRows());
    EndUpdate();
}

void TKavStringGrid::SubUnGroup(int ColIndex) {
    if (ColIndex < 0) return;
    EndOpenEdit(); // as UnGroup's: the header rows the editor may stand on go
    BeginUpdate();
    ExpandAll();
    const auto filtered = ShowEveryRow();
    const int s = ColIndex;
    AnsiString text;
    int r = GetFixedRows();
    while (r <= LastNormalRow()) {
        const TCellGraphic* g = NodeGraphic(r);
        if (g && g->CellMin == s) {
            text = g->CellCaption;
            RemoveChildRow(RealRowIndex(r));
            continue;
        }
        if (IsGroupRow(r)) {
            // A group of its own: its rows take no value from the group before.
            if (g) text = AnsiString();
        } else if (const AnsiString* own = subGroupValues_.Find(GetRowId(r))) {
            // A record, a node made since among them too, takes its own value back.
            SetCells(s, r, *own);
        } else if (!g) {
            SetCells(s, r, text);
        }
        ++r;
    }
    if (subGroupColumn_ == s) {
        subGroupColumn_ = -1;
        subGroupValues_.Clear();
    }
    HideAgain(filtered, hrFilter);
    EndUpdate();
}

void TKavStringGrid::GroupCalc(int ACol, int Mode) {
    if (Mode < 1 || Mode > 5) return;
    // The graphic of column 0 by real row, hidden rows included.
    std::vector<std::pair<int, TStrings*>> hidden;
    for (int i = 0; i < hiddenRows_->GetCount(); ++i) {
        auto* item = static_cast<TGridItem*>(hiddenRows_->GetItem(i));
        hidden.emplace_back(item->GetIdx(), item->GetItems());
    }
    std::sort(hidden.begin(), hidden.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto graphicAt = [&](int Real) -> TCellGraphic* {
        const auto it = std::lower_bound(hidden.begin(), hidden.end(), Real,
                                         [](const auto& e, int v) { return e.first < v; });
        if (it != hidden.end() && it->first == Real) {
            TStrings* cells = it->second;
            const TCellProperties* p =
                cells->GetCount() > 0 ? AsProps(cells->GetObjects(0)) : nullptr;
            return p ? dynamic_cast<TCellGraphic*>(p->GetGraphic()) : nullptr;
        }
        return GetCellGraphic(0, RemapRow(Real));
    };
    const auto kindAt = [&](int Real) {
        const TCellGraphic* g = graphicAt(Real);
        return g ? g->CellType : ctEmpty;
    };
    // In a grouped grid the groups' headers take the aggregates: a node made otherwise is a
    // record of its group. Elsewhere every node heads a group.
    const bool grouped = groupColumn_ >= 0 || subGroupColumn_ >= 0;
    const auto headerAt = [&](int Real, const TCellGraphic* G) {
        if (!G || G->CellType != ctNode) return false;
        if (!grouped || G->CellMin >= 0) return true;
        const TGridItem* item = HiddenItemAt(Real);
        const TGridRowId id = item ? item->GetRowId() : GetRowId(RemapRow(Real));
        return groupHeaders_.contains(id.Value());
    };
    const int lastReal = TotalRowCount() - 1 - fixedFooters_;
    // A block counts once, at its base, as in the column statistics.
    const std::vector<bool> covered = CoveredRealRows(ACol);
    for (int r = GetFixedRows(); r <= lastReal; ++r) {
        const TCellGraphic* node = graphicAt(r);
        if (!headerAt(r, node)) continue;
        // The walk goes on after the group: the groups inside it take no aggregate.
        const int last = NodeLastReal(r, *node);
        const int header = r;
        r = std::max(r, last);
        // The group's own plain rows: no header or summary of a group inside it.
        int rows = 0;
        TStatTally t;
        for (int k = header + 1; k <= last; ++k) {
            const TCellGraphic* g = graphicAt(k);
            if (headerAt(k, g) || (g && g->CellType == ctSummary)) continue;
            ++rows;
            if (k < static_cast<int>(covered.size()) && covered[static_cast<size_t>(k)]) continue;
            try {
                t.Add(GetAllFloats(ACol, k));
            } catch (const Exception&) {
                // A cell that is not a number is left out.
            }
        }
        double value = 0;
        switch (Mode) {
        case 1:
            value = t.sum;
            break;
        case 2:
            value = t.Avg();
            break;
        case 3:
            value = t.least;
            break;
        case 4:
            value = t.most;
            break;
        default:
            value = rows;
            break;
        }
        if ((Mode == 3 || Mode == 4) && t.count == 0) continue;
        // A group made by Group writes into its summary row when it has one; a group of
        // SubGroup alone into its header.
        const bool toSummary =
            grouping_->GetSummary() && node->CellMin < 0 && kindAt(last + 1) == ctSummary;
        const int target = toSummary ? last + 1 : header;
        const int d = RemapRow(target);
        // A merged header keeps its text: the value goes into its own cell underneath. A
        // merged summary row shows the value: it is written through the block.
        // (ACol is a real column already)
        const bool covered =
            !IsHiddenRow(target) && IsMergedCell(ACol, d) && BaseCell(ACol, d) != TPoint(ACol, d);
        if (covered && !toSummary)
            SetCells(ACol, d, FormatCellNumber(GetFloatFormat(), value, false));
        else
            SetAllFloats(ACol, target, value);
    }
}
