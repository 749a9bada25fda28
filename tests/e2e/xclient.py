"""What a window manager does to the game's window, through libX11 itself
(python3's ctypes; no extra module): the close button's WM_DELETE_WINDOW
message, and reading back the icon the window offers."""

import ctypes
import ctypes.util

_lib = None

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

ClientMessage = 33
NoEventMask = 0
ZPixmap = 2
AllPlanes = ctypes.c_ulong(-1).value
IconPixmapHint = 1 << 2
IconMaskHint = 1 << 5


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", Window), ("message_type", Atom), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XWMHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long), ("input", ctypes.c_int),
                ("initial_state", ctypes.c_int), ("icon_pixmap", ctypes.c_ulong),
                ("icon_window", Window), ("icon_x", ctypes.c_int), ("icon_y", ctypes.c_int),
                ("icon_mask", ctypes.c_ulong), ("window_group", ctypes.c_ulong)]


class XImage(ctypes.Structure):
    pass


_GetPixel = ctypes.CFUNCTYPE(ctypes.c_ulong, ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int)


class _Funcs(ctypes.Structure):
    _fields_ = [("create_image", ctypes.c_void_p), ("destroy_image", ctypes.c_void_p),
                ("get_pixel", _GetPixel), ("put_pixel", ctypes.c_void_p),
                ("sub_image", ctypes.c_void_p), ("add_pixel", ctypes.c_void_p)]


XImage._fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                   ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                   ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                   ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                   ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                   ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                   ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                   ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                   ("f", _Funcs)]


def _x11():
    global _lib
    if _lib is None:
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = Atom
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XGetWMHints.restype = ctypes.POINTER(XWMHints)
        lib.XGetWMHints.argtypes = [ctypes.c_void_p, Window]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.POINTER(ctypes.c_ulong)] + [ctypes.POINTER(ctypes.c_int)] * 2 + \
            [ctypes.POINTER(ctypes.c_uint)] * 4
        lib.XGetImage.restype = ctypes.POINTER(XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        _lib = lib
    return _lib


class _Display:
    def __init__(self, name):
        self.name = name
        self.handle = None

    def __enter__(self):
        self.handle = _x11().XOpenDisplay(self.name.encode())
        if not self.handle:
            raise RuntimeError("cannot open display %s" % self.name)
        return self.handle

    def __exit__(self, *exc):
        _x11().XCloseDisplay(self.handle)


def send_close(display, wid):
    """Sends the window the window manager's WM_DELETE_WINDOW message, as a
    click on its close button does."""
    x = _x11()
    with _Display(display) as d:
        event = XEvent()
        event.xclient.type = ClientMessage
        event.xclient.send_event = 1
        event.xclient.display = d
        event.xclient.window = wid
        event.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
        event.xclient.l[1] = 0  # CurrentTime
        if not x.XSendEvent(d, wid, 0, NoEventMask, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        x.XSync(d, 0)


def _read_pixmap(x, d, pixmap):
    root = ctypes.c_ulong()
    px, py = ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = (ctypes.c_uint() for _ in range(4))
    if not x.XGetGeometry(d, pixmap, ctypes.byref(root), ctypes.byref(px), ctypes.byref(py),
                          ctypes.byref(w), ctypes.byref(h), ctypes.byref(border),
                          ctypes.byref(depth)):
        raise RuntimeError("no pixmap %#x" % pixmap)
    image = x.XGetImage(d, pixmap, 0, 0, w.value, h.value, AllPlanes, ZPixmap)
    if not image:
        raise RuntimeError("cannot read pixmap %#x" % pixmap)
    try:
        get = image.contents.f.get_pixel
        values = [get(image, i % w.value, i // w.value) for i in range(w.value * h.value)]
        masks = (image.contents.red_mask, image.contents.green_mask, image.contents.blue_mask)
        if not all(masks):
            # A pixmap has no visual to report; Xvfb's true colour is 8-8-8.
            masks = (0xFF0000, 0x00FF00, 0x0000FF)
    finally:
        destroy = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))(
            image.contents.f.destroy_image)
        destroy(image)
    return w.value, h.value, depth.value, values, masks


def _channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return ((value & mask) >> shift) * 255 // (mask >> shift)


def window_icon(display, wid):
    """The icon a window offers through its WM_HINTS, as (width, height,
    pixels) with each pixel an (r, g, b) tuple or None where the mask leaves
    it out; None when the window offers no icon picture."""
    x = _x11()
    with _Display(display) as d:
        hints = x.XGetWMHints(d, wid)
        if not hints:
            return None
        try:
            flags = hints.contents.flags
            pixmap = hints.contents.icon_pixmap
            mask = hints.contents.icon_mask
        finally:
            x.XFree(hints)
        if not flags & IconPixmapHint or not pixmap:
            return None
        w, h, depth, values, masks = _read_pixmap(x, d, pixmap)
        shown = [True] * (w * h)
        if flags & IconMaskHint and mask:
            _, _, _, bits, _ = _read_pixmap(x, d, mask)
            shown = [b != 0 for b in bits]
        if depth < 15:
            raise RuntimeError("icon pixmap of depth %d" % depth)
        pixels = [tuple(_channel(v, m) for m in masks) if s else None
                  for v, s in zip(values, shown)]
        return w, h, pixels


class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


def window_class(display, wid):
    """The window's WM_CLASS as (instance, class), as a dock reads it to
    match the window with its launcher; None when it has none."""
    x = _x11()
    x.XGetClassHint.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XClassHint)]
    with _Display(display) as d:
        hint = XClassHint()
        if not x.XGetClassHint(d, wid, ctypes.byref(hint)):
            return None
        try:
            return (ctypes.string_at(hint.res_name).decode(),
                    ctypes.string_at(hint.res_class).decode())
        finally:
            x.XFree(hint.res_name)
            x.XFree(hint.res_class)
