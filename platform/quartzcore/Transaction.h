#pragma once

namespace quartzcore {

// Groups layer changes. Transactions nest: a value set in an inner transaction applies until
// that transaction commits, and an inner transaction that sets nothing sees its outer one's
// values. Changes made outside any begin/commit pair belong to the implicit transaction, which
// is committed by flush(); the first change to it posts a flush to the main queue, as the
// platform commits it at the end of the current run-loop turn. Main thread only.
class Transaction {
  public:
    static void begin();
    // Ends the innermost explicit transaction; without one it does nothing.
    static void commit();
    // Commits the implicit transaction now.
    static void flush();

    // While true, property changes record no implicit animation.
    static bool disableActions();
    static void setDisableActions(bool disable);

    // How long the implicit animations of changes made now run, in seconds; 0.25 unless set.
    static double animationDuration();
    static void setAnimationDuration(double seconds);

    // How many explicit transactions are open.
    static int depth();
};

}  // namespace quartzcore
