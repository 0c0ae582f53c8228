# The converged free surface of an iterated case seen from above, as a PNG:
# the free-surface zones of the solver's plot file coloured by their
# elevation (y runs down: the elevation is -y), mirrored in the centreplane
# when the run has one side, the hull in grey and the Kelvin wedge's lines
# from the bow at 19.47 degrees (tan = 1/sqrt(8)) to the aft edge.
#
#   pvpython picture.py PLOTFILE PNG [TITLE]
#
# PLOTFILE is a Tecplot ASCII file with a name ParaView takes for one
# (case.tec, a copy of the case's last case.tNN). ParaView's pvpython runs
# it on a display (without one it crashes), as the script picture beside it
# does: on the display there is, else under xvfb-run.
import math
import sys

from paraview.simple import (Calculator, ColorBy, CreateView, ExtractBlock, GetColorTransferFunction,
                             GetScalarBar, Line, OpenDataFile, Reflect, SaveScreenshot, Show, Text)

plot, png = sys.argv[1], sys.argv[2]
title = sys.argv[3] if len(sys.argv) > 3 else plot

reader = OpenDataFile(plot)
reader.UpdatePipeline()
data = reader.GetClientSideObject().GetOutputDataObject(0)
names = [data.GetMetaData(k).Get(data.NAME()) for k in range(data.GetNumberOfBlocks())]
surface = [k for k, n in enumerate(names) if n.startswith("free-surface")]
hull = [k for k, n in enumerate(names) if k not in surface]
if not surface:
    sys.exit(plot + " holds no free-surface zone")
two_sided = any(n == "free-surface port" for n in names)


def bounds(blocks):
    b = [math.inf, -math.inf] * 3
    for k in blocks:
        kb = data.GetBlock(k).GetBounds()
        for a in range(3):
            b[2 * a] = min(b[2 * a], kb[2 * a])
            b[2 * a + 1] = max(b[2 * a + 1], kb[2 * a + 1])
    return b


def blocks(indices):
    # The zones by their names in the reader's hierarchy, which keeps only
    # the letters, digits and underscores of a zone's title.
    node = lambda n: "".join(c for c in n if c.isalnum() or c == "_")
    return ExtractBlock(Input=reader, Selectors=["/Root/" + node(names[k]) for k in indices])


def mirrored(source):
    return source if two_sided else Reflect(Input=source, Plane="Z Min", Center=0.0, CopyInput=1)


view = CreateView("RenderView")
view.ViewSize = [1600, 900]
if hasattr(view, "UseColorPaletteForBackground"):
    view.UseColorPaletteForBackground = 0
view.Background = [1.0, 1.0, 1.0]
view.OrientationAxesVisibility = 0
view.CameraParallelProjection = 1

water = Calculator(Input=mirrored(blocks(surface)), ResultArrayName="elevation", Function="-coordsY")
shown = Show(water, view)
shown.Ambient, shown.Diffuse = 1.0, 0.0  # the colours of the map, unshaded
ColorBy(shown, ("POINTS", "elevation"))
lut = GetColorTransferFunction("elevation")
lut.ApplyPreset("Cool to Warm", True)
water.UpdatePipeline()
low, high = water.PointData["elevation"].GetRange()
top = max(abs(low), abs(high), 1e-12)
lut.RescaleTransferFunction(-top, top)
bar = GetScalarBar(lut, view)
bar.Title = "elevation"
bar.ComponentTitle = ""
bar.TitleColor = bar.LabelColor = [0.0, 0.0, 0.0]
shown.SetScalarBarVisibility(view, True)

if hull:
    body = Show(mirrored(blocks(hull)), view)
    body.DiffuseColor = body.AmbientColor = [0.55, 0.55, 0.55]
    body.ColorArrayName = ["POINTS", ""]
    bow = bounds(hull)[0]
else:
    bow = bounds(surface)[0]

# The Kelvin wedge: 19.47 degrees either side of the track from the bow,
# drawn above the water so that it is not hidden.
far = bounds(surface)
above = far[2] - 0.01 * (far[1] - far[0])
spread = (far[1] - bow) / math.sqrt(8.0)
for side in (1.0, -1.0):
    line = Line(Point1=[bow, above, 0.0], Point2=[far[1], above, side * spread])
    edge = Show(line, view)
    edge.DiffuseColor = edge.AmbientColor = [0.0, 0.0, 0.0]
    edge.LineWidth = 2.0

label = Text(Text=title + "\nlines: the Kelvin angle, 19.47 degrees from the bow")
words = Show(label, view)
words.Color = [0.0, 0.0, 0.0]
words.FontSize = 14
words.WindowLocation = "Upper Left Corner"

# From above: y runs down, so the camera looks along +y from y < 0, with x
# (aft) to the right and the starboard side (z > 0) up.
view.ResetCamera()
centre = [(far[0] + far[1]) / 2.0, 0.0, 0.0]
view.CameraFocalPoint = centre
view.CameraPosition = [centre[0], far[2] - 10.0 * (far[1] - far[0]), 0.0]
view.CameraViewUp = [0.0, 0.0, 1.0]
view.ResetCamera()
SaveScreenshot(png, view, ImageResolution=[1600, 900])
print("wrote " + png)
