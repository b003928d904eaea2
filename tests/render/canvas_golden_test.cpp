// The raster pictures are held pixel for pixel by golden files, so that any
// change of the canvas or the engine that alters a picture shows here.
// PELTO_UPDATE_GOLDEN=1 rewrites the files from the current code.
#include "golden_scenes.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include "platform/system.h"

#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString GoldenPath(const std::string& name)
{
    return QStringLiteral(PELTO_SOURCE_DIR "/tests/golden/data/scenes/%1.png").arg(QString::fromStdString(name));
}

QImage DrawScene(const GoldenScene& scene)
{
    const TKDocument document = SceneDocument(scene);
    const TKPeriod period = ScenePeriod(scene);
    QImage image(TKCale::PictureSize(document, period.Type()), QImage::Format_RGB32);
    image.fill(Qt::black);
    Canvas canvas(image);
    TKCale::DrawCalendar(canvas, document, period);
    return image;
}

// The first differing pixel, for a readable failure.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "no pixel differs";
}

class RasterGolden : public testing::TestWithParam<GoldenScene> {
protected:
    void SetUp() override { platform::SetToday(QDate(2016, 1, 5)); }
    void TearDown() override { platform::SetToday(QDate()); }
};

TEST_P(RasterGolden, PictureMatchesItsGoldenFile)
{
    const GoldenScene& scene = GetParam();
    const QImage picture = DrawScene(scene);
    const QString path = GoldenPath(scene.Name);
    if (qEnvironmentVariableIntValue("PELTO_UPDATE_GOLDEN") == 1) {
        QImageWriter writer(path, "png");
        writer.setQuality(0);  // the smallest file
        ASSERT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    }
    QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    golden = golden.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(golden.size(), picture.size());
    EXPECT_TRUE(golden == picture) << scene.Name << ": " << FirstDifference(golden, picture);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RasterGolden, testing::ValuesIn(GoldenScenes()),
                         [](const testing::TestParamInfo<GoldenScene>& info) { return info.param.Name; });

}  // namespace
