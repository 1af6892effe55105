# omniidl back-end: writes C++ that fills the test interface repository with the
# definitions of an IDL file. The TypeCodes are those that the C++ back-end generates
# with -Wba, so the repository hands out exactly what omniORB marshals for the types.
#
#   omniidl -p <this dir> -birpop -Wbh=bank.hh -C <out> bank.idl   ->  <out>/bankIR.cc

import os
from omniidl import idlast, idltype

BASE = {
    idltype.tk_void: "CORBA::_tc_void", idltype.tk_short: "CORBA::_tc_short",
    idltype.tk_long: "CORBA::_tc_long", idltype.tk_ushort: "CORBA::_tc_ushort",
    idltype.tk_ulong: "CORBA::_tc_ulong", idltype.tk_float: "CORBA::_tc_float",
    idltype.tk_double: "CORBA::_tc_double", idltype.tk_boolean: "CORBA::_tc_boolean",
    idltype.tk_char: "CORBA::_tc_char", idltype.tk_octet: "CORBA::_tc_octet",
    idltype.tk_any: "CORBA::_tc_any", idltype.tk_TypeCode: "CORBA::_tc_TypeCode",
    idltype.tk_objref: "CORBA::_tc_Object",
}

CTYPE = {
    idltype.tk_short: "CORBA::Short", idltype.tk_long: "CORBA::Long",
    idltype.tk_ushort: "CORBA::UShort", idltype.tk_ulong: "CORBA::ULong",
    idltype.tk_float: "CORBA::Float", idltype.tk_double: "CORBA::Double",
}


def tc_name(decl):
    sn = decl.scopedName()
    return "::" + "::".join(sn[:-1] + ["_tc_" + sn[-1]])


def tc_of(t):
    if isinstance(t, idltype.Base):
        return BASE[t.kind()]
    if isinstance(t, idltype.String):
        if t.bound() == 0:
            return "CORBA::_tc_string"
        return "irOrb()->create_string_tc(%d)" % t.bound()
    if isinstance(t, idltype.Declared):
        return tc_name(t.decl())
    raise RuntimeError("type not supported in the test repository: %r" % t)


def typedef_id(t):
    if isinstance(t, idltype.Declared):
        return '"%s"' % t.decl().repoId()
    return "0"


class Writer:
    def __init__(self, out):
        self.out = out
        self.n = 0

    def var(self):
        self.n += 1
        return "d%d" % self.n

    def w(self, text):
        self.out.write("  " + text + "\n")

    def container(self, parent, defs):
        for d in defs:
            self.definition(parent, d)

    def definition(self, parent, d):
        if isinstance(d, idlast.Module):
            v = self.var()
            self.w('[[maybe_unused]] int %s = irModule(%s, "%s", "%s");' % (v, parent, d.identifier(), d.repoId()))
            self.container(v, d.definitions())
        elif isinstance(d, idlast.Interface):
            v = self.var()
            bases = ", ".join('"%s"' % b.repoId() for b in d.inherits())
            self.w('[[maybe_unused]] int %s = irInterface(%s, "%s", "%s", %s, {%s});'
                   % (v, parent, d.identifier(), d.repoId(), tc_name(d), bases))
            self.container(v, d.contents())
        elif isinstance(d, idlast.Const):
            self.const(parent, d)
        elif isinstance(d, idlast.Typedef):
            for dcl in d.declarators():
                self.w('irDefine(%s, CORBA::dk_Alias, "%s", "%s", %s);'
                       % (parent, dcl.identifier(), dcl.repoId(), tc_name(dcl)))
        elif isinstance(d, idlast.Struct):
            self.w('irDefine(%s, CORBA::dk_Struct, "%s", "%s", %s);'
                   % (parent, d.identifier(), d.repoId(), tc_name(d)))
        elif isinstance(d, idlast.Union):
            self.w('irDefine(%s, CORBA::dk_Union, "%s", "%s", %s);'
                   % (parent, d.identifier(), d.repoId(), tc_name(d)))
        elif isinstance(d, idlast.Enum):
            self.w('irDefine(%s, CORBA::dk_Enum, "%s", "%s", %s);'
                   % (parent, d.identifier(), d.repoId(), tc_name(d)))
        elif isinstance(d, idlast.Exception):
            self.w('irDefine(%s, CORBA::dk_Exception, "%s", "%s", %s);'
                   % (parent, d.identifier(), d.repoId(), tc_name(d)))
        elif isinstance(d, idlast.Operation):
            v = self.var()
            self.w('[[maybe_unused]] int %s = irOperation(%s, "%s", "%s", %s, %d);'
                   % (v, parent, d.identifier(), d.repoId(), tc_of(d.returnType()),
                      1 if d.oneway() else 0))
            for p in d.parameters():
                self.w('irParameter(%s, "%s", %s, %s, %d);'
                       % (v, p.identifier(), tc_of(p.paramType()), typedef_id(p.paramType()),
                          p.direction()))
            for e in d.raises():
                self.w('irRaises(%s, "%s");' % (v, e.repoId()))
            for c in d.contexts():
                self.w('irContext(%s, "%s");' % (v, c))
        elif isinstance(d, idlast.Attribute):
            for dcl in d.declarators():
                self.w('irAttribute(%s, "%s", "%s", %s, %d);'
                       % (parent, dcl.identifier(), dcl.repoId(), tc_of(d.attrType()),
                          1 if d.readonly() else 0))
        elif isinstance(d, (idlast.Forward, idlast.StructForward, idlast.UnionForward)):
            pass
        else:
            raise RuntimeError("definition not supported in the test repository: %r" % d)

    def const(self, parent, d):
        k = d.constKind()
        t = d.constType()
        self.w("{")
        self.w("  CORBA::Any a;")
        if k == idltype.tk_string:
            self.w('  a <<= "%s";' % d.value())
        elif k == idltype.tk_boolean:
            self.w("  a <<= CORBA::Any::from_boolean(%d);" % (1 if d.value() else 0))
        elif k == idltype.tk_char:
            self.w("  a <<= CORBA::Any::from_char('%s');" % d.value())
        elif k in CTYPE:
            self.w("  a <<= (%s)%r;" % (CTYPE[k], d.value()))
        else:
            raise RuntimeError("constant kind not supported: %d" % k)
        if isinstance(t, idltype.Declared):
            self.w("  a.type(%s);" % tc_of(t))
        self.w('  irConstant(%s, "%s", "%s", %s, a);'
               % (parent, d.identifier(), d.repoId(), tc_of(t)))
        self.w("}")


def run(tree, args):
    header = None
    for a in args:
        if a.startswith("h="):
            header = a[2:]
    base = os.path.splitext(os.path.basename(tree.file()))[0]
    header = header or base + ".hh"
    with open(base + "IR.cc", "w") as out:
        out.write("// Generated by irpop.py from %s; do not edit.\n" % os.path.basename(tree.file()))
        out.write('#include "%s"\n#include "irmodel.h"\n\n' % header)
        out.write("void irPopulate() {\n")
        w = Writer(out)
        w.container("-1", [d for d in tree.declarations() if d.mainFile()])
        out.write("}\n")
