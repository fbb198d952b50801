// A paint device that records what is painted on it instead of drawing it: the texts with
// their pen colours and the pictures with their target rectangles. A4 at 254 dots per inch, so
// one millimetre is ten device units.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>

// Receives the draw calls of a QPainter opened on the device below and appends texts and pictures
// to two public lists, while rectangles, lines, paths and polygons are dropped. A caller paints on
// the device first and then reads the lists through engine(). begin() does not empty them, so a
// second painting on the same device adds its entries after those of the first.
class RecordingPaintEngine : public QPaintEngine
{
public:
    struct Text
    {
        QString text;
        QPointF at;
        QColor colour;
    };
    struct Picture
    {
        QRectF target;
        QSize size;
    };

    // Claiming all features keeps QPainter from emulating transforms itself, so the draw calls
    // have to apply the painter's state.
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &) override
    {
        pictures.append({target, pixmap.size()});
    }
    void drawImage(const QRectF &target, const QImage &image, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        pictures.append({transform().mapRect(target), image.size()});
    }
    // QPainter may split one string into several items, so a wrapped or mixed text can give more
    // than one entry. The position is mapped with the transform in force at the call.
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        texts.append({item.text(), transform().map(at), state->pen().color()});
    }
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

    // Keeps the order of painting; a colour that was never used gives an empty list.
    QStringList textsIn(const QColor &colour) const
    {
        QStringList result;
        for (const Text &t : texts) {
            if (t.colour == colour)
                result << t.text;
        }
        return result;
    }

    QList<Text> texts;
    QList<Picture> pictures;

private:
    QTransform transform() const { return state->transform(); }
};

class RecordingPaintDevice : public QPaintDevice
{
public:
    static constexpr int dpi = 254;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingPaintEngine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2100;
        case PdmHeight:
            return 2970;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDevicePixelRatio:
            return 1;
        // This metric is the pixel ratio times a fixed scale, so returning the scale itself means
        // a ratio of 1.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine() is const yet must hand out a writable engine.
    mutable RecordingPaintEngine m_engine;
};
