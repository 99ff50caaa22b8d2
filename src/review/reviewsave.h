#pragma once

#include <QString>

class DbScope;
struct OrderView;

enum class ReviewSaveOutcome { Saved, Changed, Missing, Failed };

struct ReviewSave
{
    ReviewSaveOutcome outcome = ReviewSaveOutcome::Failed;
    QString error;
};

// Saves a reviewed order in one transaction: its header row from the
// view's boxes (raising the change counter, only when the row is still the
// one the view read), then the production date, workshop and remark into
// every task and material line the order owns. Nothing is written when the
// header is gone or changed, or when a statement fails.
ReviewSave SaveReviewedOrder(DbScope &scope, OrderView &view);
