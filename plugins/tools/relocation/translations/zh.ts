<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>RecoverLocalizationCmd</name>
    <message>
        <source>Recover
Localization</source>
        <translation>恢复
定位</translation>
    </message>
</context>
</TS>
