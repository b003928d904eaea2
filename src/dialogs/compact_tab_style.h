#pragma once
// Tabs with less room beside their captions than the platform's style
// gives, so that the settings dialog's eleven tabs fit its width.

#include <QProxyStyle>

class TCompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    static constexpr int kTabSpace = 14;
};
