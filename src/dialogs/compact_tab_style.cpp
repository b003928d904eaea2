/*
 * Replaces only the horizontal space beside a tab's caption; every other metric comes from the
 * base style.
 */
#include "dialogs/compact_tab_style.h"

int TCompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_TabBarTabHSpace)
        return kTabSpace;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
